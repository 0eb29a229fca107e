#include "profile/Serialization.h"

#include <thrift/TConfiguration.h>
#include <thrift/transport/TTransportException.h>

#include <string>

namespace profile::detail {

using apache::thrift::protocol::TProtocolException;
using apache::thrift::transport::TTransportException;

namespace {

constexpr uint32_t kFirstWriteBytes = 8 * 1024;   // a played profile fits without growing

std::string MiB(std::size_t bytes) {
    return std::to_string(bytes / (1024 * 1024)) + " MiB";
}

} // namespace

std::shared_ptr<MemoryBuffer> NewWriteBuffer() {
    auto buffer = std::make_shared<MemoryBuffer>(kFirstWriteBytes);
    buffer->setMaxBufferSize(static_cast<uint32_t>(kMaxSaveBytes));
    return buffer;
}

std::vector<std::uint8_t> TakeWrittenBytes(MemoryBuffer& buffer) {
    uint8_t* data = nullptr;
    uint32_t size = 0;
    buffer.getBuffer(&data, &size);
    return std::vector<std::uint8_t>(data, data + size);
}

void RethrowWriteError() {
    try {
        throw;
    } catch (const TTransportException& e) {
        // The buffer refuses to grow past the limit; say which limit.
        if (e.getType() == TTransportException::BAD_ARGS)
            throw TProtocolException(TProtocolException::SIZE_LIMIT,
                                     "the encoded record is over the save limit of " + MiB(kMaxSaveBytes));
        throw;
    }
}

std::shared_ptr<MemoryBuffer> ObserveForReading(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > kMaxSaveBytes) {
        throw TProtocolException(TProtocolException::SIZE_LIMIT,
                                 std::to_string(bytes.size()) + " bytes are over the save limit of " + MiB(kMaxSaveBytes));
    }
    const int size = static_cast<int>(bytes.size());
    // The message size bounds every length check of the protocol by what is really there.
    auto config = std::make_shared<apache::thrift::TConfiguration>(size, size, kMaxNesting);
    // OBSERVE never writes through the pointer.
    auto* data = const_cast<uint8_t*>(bytes.data());
    return std::make_shared<MemoryBuffer>(data, static_cast<uint32_t>(bytes.size()), MemoryBuffer::OBSERVE,
                                          std::move(config));
}

} // namespace profile::detail

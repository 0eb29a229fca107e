#pragma once

#include <nlohmann/json.hpp>
#include <thrift/protocol/TJSONProtocol.h>
#include <thrift/transport/TBufferTransports.h>

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

// Records in Apache Thrift's JSON protocol (each struct an object keyed by field id, each value
// an object naming its Thrift type: {"1":{"i64":5}}), as the time server speaks it.
namespace profile {

// Texts above this size are refused before they are parsed.
inline constexpr std::size_t kMaxThriftJsonBytes = 64 * 1024;

template <class Record>
std::string ToThriftJson(const Record& record) {
    auto buffer = std::make_shared<apache::thrift::transport::TMemoryBuffer>();
    apache::thrift::protocol::TJSONProtocol protocol(buffer);
    record.write(&protocol);
    return buffer->getBufferAsString();
}

// Throws (a Thrift or standard exception with the reason) when `text` is too large, is not
// JSON, or is not a whole `Record` in the protocol's form. Thrift's reader takes no white space
// between tokens, which other writers put in: the text is read as JSON and written back compact
// first (in the same order).
template <class Record>
Record FromThriftJson(std::string_view text) {
    if (text.size() > kMaxThriftJsonBytes)
        throw std::length_error("over " + std::to_string(kMaxThriftJsonBytes) + " bytes");
    std::string compact = nlohmann::ordered_json::parse(text).dump();
    auto buffer = std::make_shared<apache::thrift::transport::TMemoryBuffer>(
        reinterpret_cast<std::uint8_t*>(compact.data()), static_cast<std::uint32_t>(compact.size()),
        apache::thrift::transport::TMemoryBuffer::OBSERVE);
    apache::thrift::protocol::TJSONProtocol protocol(buffer);
    Record record;
    record.read(&protocol);
    return record;
}

} // namespace profile

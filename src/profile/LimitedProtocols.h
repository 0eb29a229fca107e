#pragma once

#include "profile/SaveLimits.h"

#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/protocol/TList.h>
#include <thrift/protocol/TMap.h>
#include <thrift/protocol/TProtocolException.h>
#include <thrift/protocol/TSet.h>
#include <thrift/transport/TBufferTransports.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// The binary protocol over a memory buffer, held to the save limits in both directions. The
// generated readers and writers are templates that call the protocol through its own type, so
// the functions below hide the base's without any virtual call.
namespace profile::detail {

using MemoryBuffer = apache::thrift::transport::TMemoryBuffer;
using BinaryProtocol = apache::thrift::protocol::TBinaryProtocolT<MemoryBuffer>;

// The binary protocol with the reader's limits checked on the way out. The generated writers
// call it through its own type, so these hide the base's functions.
class LimitedWriteProtocol : public BinaryProtocol {
public:
    explicit LimitedWriteProtocol(std::shared_ptr<MemoryBuffer> buffer) : BinaryProtocol(std::move(buffer)) {}

    uint32_t writeListBegin(apache::thrift::protocol::TType elemType, uint32_t size) {
        if (size > static_cast<uint32_t>(kMaxListElements)) ThrowOverLimit("a list", size, kMaxListElements);
        return BinaryProtocol::writeListBegin(elemType, size);
    }
    uint32_t writeString(const std::string& text) {
        if (text.size() > static_cast<std::size_t>(kMaxStringBytes))
            ThrowOverLimit("a string", text.size(), kMaxStringBytes);
        return BinaryProtocol::writeString(text);
    }

private:
    [[noreturn]] static void ThrowOverLimit(const char* what, std::size_t size, std::size_t limit);
};

// The binary protocol with the limits set, and type codes checked before they become a TType:
// Thrift's own reader casts any byte into the enumeration, which is undefined behaviour for a
// byte outside it (and a damaged file has such bytes). Unknown codes fail with INVALID_DATA, as
// skipping them would. Everything else is the base's; `skip` is redeclared so that skipped
// values go through these checks too.
class LimitedReadProtocol : public BinaryProtocol {
public:
    using TType = apache::thrift::protocol::TType;

    explicit LimitedReadProtocol(std::shared_ptr<MemoryBuffer> buffer)
        : BinaryProtocol(std::move(buffer), kMaxStringBytes, kMaxListElements, /*strict_read=*/false,
                         /*strict_write=*/true) {}

    uint32_t readFieldBegin(std::string& name, TType& fieldType, int16_t& fieldId) {
        uint32_t result = ReadType(fieldType);
        fieldId = 0;
        if (fieldType != apache::thrift::protocol::T_STOP) result += readI16(fieldId);
        return result;
    }
    uint32_t readListBegin(TType& elemType, uint32_t& size) {
        uint32_t result = ReadType(elemType);
        result += ReadSize(size);
        apache::thrift::protocol::TList list(elemType, size);
        checkReadBytesAvailable(list);
        return result;
    }
    uint32_t readSetBegin(TType& elemType, uint32_t& size) {
        uint32_t result = ReadType(elemType);
        result += ReadSize(size);
        apache::thrift::protocol::TSet set(elemType, size);
        checkReadBytesAvailable(set);
        return result;
    }
    uint32_t readMapBegin(TType& keyType, TType& valType, uint32_t& size) {
        uint32_t result = ReadType(keyType);
        result += ReadType(valType);
        result += ReadSize(size);
        apache::thrift::protocol::TMap map(keyType, valType, size);
        checkReadBytesAvailable(map);
        return result;
    }
    uint32_t skip(TType type) { return apache::thrift::protocol::skip(*this, type); }

private:
    uint32_t ReadType(TType& type) {
        int8_t code = 0;
        const uint32_t result = readByte(code);
        type = TypeOfCode(code);
        return result;
    }
    // A container's element count, checked against the limit like the base does.
    uint32_t ReadSize(uint32_t& size) {
        int32_t count = 0;
        const uint32_t result = readI32(count);
        using apache::thrift::protocol::TProtocolException;
        if (count < 0) throw TProtocolException(TProtocolException::NEGATIVE_SIZE);
        if (count > container_limit_) throw TProtocolException(TProtocolException::SIZE_LIMIT);
        size = static_cast<uint32_t>(count);
        return result;
    }
    static TType TypeOfCode(int8_t code);
};

} // namespace profile::detail

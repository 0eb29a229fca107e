/*
 * Holds the failure paths of the limited protocols: one reports a value too large to write, the
 * other stops a byte that names no Thrift type.
 */
#include "profile/LimitedProtocols.h"

#include <string>

namespace profile::detail {

using apache::thrift::protocol::TProtocolException;

void LimitedWriteProtocol::ThrowOverLimit(const char* what, std::size_t size, std::size_t limit) {
    throw TProtocolException(TProtocolException::SIZE_LIMIT,
                             std::string(what) + " of " + std::to_string(size) + " is over the save limit of " +
                                 std::to_string(limit));
}

LimitedReadProtocol::TType LimitedReadProtocol::TypeOfCode(int8_t code) {
    using namespace apache::thrift::protocol;
    switch (code) {
    // T_I08 and T_UTF7 share their values with T_BYTE and T_STRING, so listing them too would be a
    // duplicate case.
    case T_STOP: case T_VOID: case T_BOOL: case T_BYTE: case T_DOUBLE: case T_I16: case T_I32: case T_U64:
    case T_I64: case T_STRING: case T_STRUCT: case T_MAP: case T_SET: case T_LIST: case T_UTF8: case T_UTF16:
        return static_cast<TType>(code);
    default:
        // to_string prints the signed number: byte 0xFF appears as -1.
        throw TProtocolException(TProtocolException::INVALID_DATA, "unknown type code " + std::to_string(code));
    }
}

} // namespace profile::detail

/*
 * Turns an exception caught while reading a record into one line of text. DescribeReadError finds
 * the exception's real class by dynamic_cast, and for protocol errors combines two lookups on the
 * same type code: a meaning in the save's terms and the library's name for it.
 */
#include "profile/ReadErrors.h"

#include <thrift/Thrift.h>
#include <thrift/protocol/TProtocolException.h>
#include <thrift/transport/TTransportException.h>

#include <new>

namespace profile {

namespace {

using apache::thrift::protocol::TProtocolException;
using apache::thrift::transport::TTransportException;

const char* ProtocolMeaning(TProtocolException::TProtocolExceptionType type) {
    switch (type) {
    case TProtocolException::INVALID_DATA:
        // LimitedReadProtocol throws this type for an unknown code, so code 99 ends in
        // "[TProtocolException INVALID_DATA: unknown type code 99]".
        return "invalid data: a card without its ball type or level, or an unknown type code";
    case TProtocolException::NEGATIVE_SIZE: return "a string or list with a negative length";
    case TProtocolException::SIZE_LIMIT: return "a string, a list or the whole save over what a save may hold";
    case TProtocolException::DEPTH_LIMIT: return "records nested too deep";
    case TProtocolException::BAD_VERSION: return "a bad protocol version";
    case TProtocolException::NOT_IMPLEMENTED: return "a protocol feature the save does not use";
    // Leaves the switch for the general text below. Without a default, compilers can warn when the
    // library gains a type that is not handled here.
    case TProtocolException::UNKNOWN: break;
    }
    return "a protocol error";
}

const char* ProtocolTypeName(TProtocolException::TProtocolExceptionType type) {
    switch (type) {
    case TProtocolException::UNKNOWN: return "UNKNOWN";
    case TProtocolException::INVALID_DATA: return "INVALID_DATA";
    case TProtocolException::NEGATIVE_SIZE: return "NEGATIVE_SIZE";
    case TProtocolException::SIZE_LIMIT: return "SIZE_LIMIT";
    case TProtocolException::BAD_VERSION: return "BAD_VERSION";
    case TProtocolException::NOT_IMPLEMENTED: return "NOT_IMPLEMENTED";
    case TProtocolException::DEPTH_LIMIT: return "DEPTH_LIMIT";
    }
    // Reached only by a value outside the cases above.
    return "UNKNOWN";
}

} // namespace

// The casts need the original object, so callers must catch by reference; a copy made as
// std::exception would lose its class and fall through to the last line.
std::string DescribeReadError(const std::exception& error) {
    if (const auto* protocol = dynamic_cast<const TProtocolException*>(&error)) {
        return std::string(ProtocolMeaning(protocol->getType())) + " [TProtocolException " +
               ProtocolTypeName(protocol->getType()) + ": " + protocol->what() + "]";
    }
    if (const auto* transport = dynamic_cast<const TTransportException*>(&error)) {
        // Reads never pass the input's end, so running out of input is the only transport error.
        if (transport->getType() == TTransportException::END_OF_FILE)
            return std::string("the data ends before the record does (truncated) [TTransportException END_OF_FILE: ") +
                   transport->what() + "]";
        return std::string("a transport error [TTransportException: ") + transport->what() + "]";
    }
    // bad_alloc belongs to neither Thrift class, so it needs its own test before the general
    // answer.
    if (dynamic_cast<const std::bad_alloc*>(&error)) return "out of memory while reading";
    return std::string("an error while reading [") + error.what() + "]";
}

} // namespace profile

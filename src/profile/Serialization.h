#pragma once

#include "profile/LimitedProtocols.h"
#include "profile/Records.h"
#include "profile/SaveLimits.h"

#include <thrift/transport/TBufferTransports.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

// A whole record to bytes and back: the Thrift binary protocol over a memory buffer.
//
// Reading takes outside bytes (a save file can be damaged or crafted), so it is bounded before
// anything is allocated: inputs over kMaxSaveBytes are refused, no read goes past the input's
// length, and strings, lists and nesting have explicit limits. Writing keeps to the same limits,
// so the game never writes a save it could not read back. Every failure is an
// apache::thrift::TException (DescribeReadError words it for a person):
//  - TTransportException END_OF_FILE: the data ends before the record does;
//  - TProtocolException INVALID_DATA: a BallCard without a field, or an unknown type code;
//  - TProtocolException DEPTH_LIMIT: records nested deeper than kMaxNesting;
//  - TProtocolException SIZE_LIMIT / NEGATIVE_SIZE: a length over a limit, or below zero.
namespace profile {

namespace detail {

std::shared_ptr<MemoryBuffer> NewWriteBuffer();
std::vector<std::uint8_t> TakeWrittenBytes(MemoryBuffer& buffer);
[[noreturn]] void RethrowWriteError();

// A buffer that observes `bytes` and lets no read go past them; refuses oversized input.
std::shared_ptr<MemoryBuffer> ObserveForReading(std::span<const std::uint8_t> bytes);

} // namespace detail

// The record's bytes: only its set fields, in ascending id order, then the stop byte.
template <class Record>
std::vector<std::uint8_t> Serialize(const Record& record) {
    auto buffer = detail::NewWriteBuffer();
    detail::LimitedWriteProtocol protocol(buffer);
    try {
        record.write(&protocol);
    } catch (...) {
        detail::RethrowWriteError();
    }
    return detail::TakeWrittenBytes(*buffer);
}

// A freshly constructed Record (construction defaults applied) filled from `bytes`. Bytes after
// the record's stop byte are not looked at; `bytesRead`, when given, receives where it ended.
template <class Record>
Record DeSerialize(std::span<const std::uint8_t> bytes, std::size_t* bytesRead = nullptr) {
    auto buffer = detail::ObserveForReading(bytes);
    detail::LimitedReadProtocol protocol(buffer);
    Record record;   // Thrift's read keeps whatever a field held before: always read into a new one
    record.read(&protocol);
    if (bytesRead) *bytesRead = bytes.size() - buffer->available_read();
    return record;
}

} // namespace profile

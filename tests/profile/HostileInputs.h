#pragma once

// Hand-made encodings for the save-format tests, the tool tests and the fuzzing corpus: damaged
// and crafted saves, each with the error it must end in.

#include "profile/SampleProfiles.h"
#include "profile/Serialization.h"

#include <thrift/protocol/TProtocolException.h>
#include <thrift/transport/TTransportException.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace profile_testing {

using Bytes = std::vector<std::uint8_t>;

// Binary-protocol type bytes.
enum WireType : std::uint8_t { kStop = 0, kBool = 2, kI32 = 8, kI64 = 10, kString = 11, kStruct = 12, kList = 15 };

inline void AppendI16(Bytes& out, std::int16_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

inline void AppendI32(Bytes& out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(bits >> shift));
}

inline void AppendField(Bytes& out, WireType type, std::int16_t id) {
    out.push_back(type);
    AppendI16(out, id);
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// A Profile whose `id` string claims `length` bytes, followed by a few real ones.
inline Bytes StringOfLength(std::int32_t length) {
    Bytes out;
    AppendField(out, kString, 1);
    AppendI32(out, length);
    out.insert(out.end(), {'h', 'o', 'o', 'p'});
    return out;
}

// A Profile whose inventory's `obtainedCards` (list<i32>) claims `count` elements; `present`
// of them follow, then the inventory and the profile end.
inline Bytes ListOfNumbers(std::int32_t count, std::int32_t present = 2) {
    Bytes out;
    AppendField(out, kStruct, 5);
    AppendField(out, kList, 3);
    out.push_back(kI32);
    AppendI32(out, count);
    for (std::int32_t i = 0; i < present; ++i) AppendI32(out, 1);
    out.push_back(kStop);
    out.push_back(kStop);
    return out;
}

// The inventory's `cards` (list<BallCard>) claiming `count` elements, and the data ends there.
// A record's smallest encoding is no bytes as far as the protocol's check knows, so only the
// list limit stands between this and the allocation of `count` cards.
inline Bytes ListOfCards(std::int32_t count) {
    Bytes out;
    AppendField(out, kStruct, 5);
    AppendField(out, kList, 2);
    out.push_back(kStruct);
    AppendI32(out, count);
    return out;
}

// A Profile holding an unknown field 99 that nests `depth` records, each closed properly.
inline Bytes NestedRecords(int depth) {
    Bytes out;
    AppendField(out, kStruct, 99);
    for (int i = 1; i < depth; ++i) AppendField(out, kStruct, 1);
    out.insert(out.end(), static_cast<std::size_t>(depth) + 1, kStop);
    return out;
}

// A BallCard without its level: 08 00 01 00 00 00 01 00.
inline Bytes CardWithoutLevel() {
    Bytes out;
    AppendField(out, kI32, 1);
    AppendI32(out, 1);
    out.push_back(kStop);
    return out;
}

// A Profile holding one card without its level.
inline Bytes ProfileWithCardWithoutLevel() {
    Bytes out;
    AppendField(out, kStruct, 5);
    AppendField(out, kList, 2);
    out.push_back(kStruct);
    AppendI32(out, 1);
    const Bytes card = CardWithoutLevel();
    out.insert(out.end(), card.begin(), card.end());
    out.push_back(kStop);
    out.push_back(kStop);
    return out;
}

// An unknown field whose type byte is no Thrift type.
inline Bytes UnknownTypeCode(std::uint8_t code = 0x55) {
    Bytes out;
    AppendField(out, static_cast<WireType>(code), 99);
    AppendI32(out, 0);
    out.push_back(kStop);
    return out;
}

// The inventory's `obtainedCards` with an element type byte that is no Thrift type.
inline Bytes UnknownElementType() {
    Bytes out = ListOfNumbers(1, 1);
    out[6] = 0xc3;
    return out;
}

inline Bytes Noise(std::uint32_t seed, std::size_t size) {
    std::mt19937 random(seed);
    Bytes out(size);
    for (auto& byte : out) byte = static_cast<std::uint8_t>(random());
    return out;
}

inline Bytes PlayedProfileBytes(std::int32_t cardCount = 100) {
    return profile::Serialize(profile::MakePlayedProfile(cardCount));
}

// How a read must end.
enum class Outcome { Reads, EndOfData, InvalidData, NegativeSize, SizeLimit, DepthLimit };

struct HostileCase {
    std::string name;   // also the corpus file's name
    Bytes bytes;
    Outcome outcome;
};

inline std::ostream& operator<<(std::ostream& out, Outcome outcome) {
    constexpr const char* kNames[] = {"Reads", "EndOfData", "InvalidData", "NegativeSize", "SizeLimit", "DepthLimit"};
    return out << kNames[static_cast<int>(outcome)];
}

// How reading `bytes` as a Profile ends. Any other exception escapes: it is a fault.
inline Outcome ReadOutcome(const Bytes& bytes) {
    using apache::thrift::protocol::TProtocolException;
    using apache::thrift::transport::TTransportException;
    try {
        (void)profile::DeSerialize<profile::Profile>(bytes);
        return Outcome::Reads;
    } catch (const TTransportException& e) {
        if (e.getType() == TTransportException::END_OF_FILE) return Outcome::EndOfData;
        throw;
    } catch (const TProtocolException& e) {
        switch (e.getType()) {
        case TProtocolException::INVALID_DATA: return Outcome::InvalidData;
        case TProtocolException::NEGATIVE_SIZE: return Outcome::NegativeSize;
        case TProtocolException::SIZE_LIMIT: return Outcome::SizeLimit;
        case TProtocolException::DEPTH_LIMIT: return Outcome::DepthLimit;
        default: throw;
        }
    }
}

// Test output names the case instead of dumping its bytes.
inline void PrintTo(const HostileCase& hostile, std::ostream* out) { *out << hostile.name; }

inline std::vector<HostileCase> HostileCases() {
    const Bytes played = PlayedProfileBytes();
    return {
        {"string-length-2g", StringOfLength(0x7fffffff), Outcome::SizeLimit},
        {"string-length-2-31", StringOfLength(INT32_MIN), Outcome::NegativeSize},
        {"string-over-limit", StringOfLength(profile::kMaxStringBytes + 1), Outcome::SizeLimit},
        {"string-past-end", StringOfLength(1000), Outcome::EndOfData},
        {"list-of-numbers-2-30", ListOfNumbers(1 << 30), Outcome::SizeLimit},
        {"list-of-numbers-negative", ListOfNumbers(-1), Outcome::NegativeSize},
        {"list-of-numbers-past-end", ListOfNumbers(5000), Outcome::EndOfData},
        {"list-of-cards-2-30", ListOfCards(1 << 30), Outcome::SizeLimit},
        {"list-of-cards-past-end", ListOfCards(profile::kMaxListElements), Outcome::EndOfData},
        {"nested-100000", NestedRecords(100'000), Outcome::DepthLimit},
        {"nested-1000", NestedRecords(1000), Outcome::DepthLimit},
        {"nested-64", NestedRecords(64), Outcome::DepthLimit},
        {"nested-63", NestedRecords(63), Outcome::Reads},
        {"card-without-level", ProfileWithCardWithoutLevel(), Outcome::InvalidData},
        {"unknown-type-code", UnknownTypeCode(), Outcome::InvalidData},
        {"negative-type-code", UnknownTypeCode(0xf0), Outcome::InvalidData},
        {"unknown-element-type", UnknownElementType(), Outcome::InvalidData},
        {"empty", Bytes{}, Outcome::EndOfData},
        {"played-truncated", Bytes(played.begin(), played.end() - 1), Outcome::EndOfData},
        {"played-half", Bytes(played.begin(), played.begin() + static_cast<std::ptrdiff_t>(played.size() / 2)),
         Outcome::EndOfData},
        {"over-4-mib", Bytes(profile::kMaxSaveBytes + 1, 0), Outcome::SizeLimit},
    };
}

} // namespace profile_testing

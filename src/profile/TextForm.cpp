/*
 * Prints a record as text by posing as a Thrift protocol: the record's own write call drives it,
 * and each call appends to one string. A stack of frames, one per open record or list, holds what
 * separators, indentation and enumeration names depend on. writeFieldBegin separates and names a
 * field and picks its name table; the value call that follows runs BeginValue, which acts only
 * inside a list. Begin and end calls must pair up, since the end calls and writeFieldBegin use the
 * top frame without checking that there is one.
 */
#include "profile/TextForm.h"

#include "profile/Enums.h"

#include <thrift/transport/TBufferTransports.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

namespace profile::detail {

namespace {

// Enumeration-valued fields are plain i32 in the schema; this says which, and of what.
struct EnumField {
    std::string_view record;
    std::string_view field;
    // A function rather than a map, so the table below can be constexpr while the maps it leads to
    // are not.
    const std::map<int, const char*>& (*names)();
};

constexpr EnumField kEnumFields[] = {
    {"BallCard", "ballType", &EnumNames<BallType>},
    {"Inventory", "obtainedCards", &EnumNames<BallType>},
    {"Inventory", "specialItems", &EnumNames<SpecialItem>},
    {"Inventory", "obtainedCardsStackable", &EnumNames<BallType>},
    {"Market", "dailySingleBalls", &EnumNames<BallType>},
    {"MarketReceived", "marketProductType", &EnumNames<MarketProductType>},
    {"MarketReceived", "ball", &EnumNames<BallType>},
    {"UpgradeCardVideo", "ballType", &EnumNames<BallType>},
    {"NotificationNote", "notificationType", &EnumNames<NotificationType>},
    {"QuestNote", "ballType", &EnumNames<BallType>},
    {"Reward", "rewardRarity", &EnumNames<Rarity>},
};

// Null means the field has no name table, so writeI32 prints its value as a plain number.
const std::map<int, const char*>* EnumNamesOf(std::string_view record, std::string_view field) {
    for (const auto& entry : kEnumFields)
        if (entry.record == record && entry.field == field) return &entry.names();
    return nullptr;
}

void AppendQuoted(std::string& text, const std::string& value) {
    text += '"';
    for (const char c : value) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and pass the test for
        // control characters; as unsigned it is copied unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            text += '\\';
            text += c;
        } else if (byte < 0x20 || byte == 0x7f) {
            // Backslash, x, two hex digits and the terminating zero: a line feed becomes \x0a.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            text += escaped;
        } else {
            text += c;
        }
    }
    text += '"';
}

} // namespace

// The protocol needs a transport only for its recursion limit; nothing is written to it.
TextWriter::TextWriter(TextLayout layout)
    : TVirtualProtocol(std::make_shared<apache::thrift::transport::TMemoryBuffer>(0)), _layout(layout) {}

void TextWriter::NewLine(std::size_t depth) {
    _text += '\n';
    _text.append(2 * depth, ' ');
}

// Called before every value: separates list elements. A field's value follows its header.
void TextWriter::BeginValue() {
    if (_frames.empty() || !_frames.back().isList) return;
    Frame& list = _frames.back();
    if (list.elementPerLine)
        NewLine(_frames.size());
    else if (list.items > 0)
        _text += ", ";
    ++list.items;
}

uint32_t TextWriter::writeStructBegin(const char* name) {
    // Must come before the push: it looks at the frame that encloses this record.
    BeginValue();
    _text += name;
    _text += '(';
    Frame frame;
    frame.record = name;
    frame.separateEveryField = std::strcmp(name, "BallCard") == 0;
    _frames.push_back(frame);
    return 0;
}

uint32_t TextWriter::writeStructEnd() {
    const Frame frame = _frames.back();
    _frames.pop_back();
    // The frame is already popped, so the bracket lines up with the line that opened the record. A
    // record without written fields stays "Name()".
    if (_layout == TextLayout::Indented && frame.items > 0) NewLine(_frames.size());
    _text += ')';
    return 0;
}

uint32_t TextWriter::writeFieldBegin(const char* name, TType, int16_t) {
    Frame& record = _frames.back();
    if (_layout == TextLayout::Indented)
        NewLine(_frames.size());
    else if (record.separateEveryField || record.items > 0)
        _text += ", ";
    _text += static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    _text += name + 1;
    _text += ": ";
    // Set anew for each field, null included, so one field's names never carry over to the next.
    record.enumNames = EnumNamesOf(record.record, name);
    return 0;
}

uint32_t TextWriter::writeFieldEnd() {
    // Frames of nested values are popped by now, so the top frame is the record's again.
    ++_frames.back().items;
    return 0;
}

uint32_t TextWriter::writeFieldStop() { return 0; }

uint32_t TextWriter::writeListBegin(TType elemType, uint32_t) {
    BeginValue();
    _text += '[';
    Frame frame;
    frame.isList = true;
    frame.elementPerLine = _layout == TextLayout::Indented && elemType == apache::thrift::protocol::T_STRUCT;
    // Elements see the list's frame, not the record's, so the field's table is handed down; this
    // is how obtainedCards prints names.
    frame.enumNames = _frames.empty() ? nullptr : _frames.back().enumNames;
    _frames.push_back(frame);
    return 0;
}

uint32_t TextWriter::writeListEnd() {
    const Frame frame = _frames.back();
    _frames.pop_back();
    if (frame.elementPerLine && frame.items > 0) NewLine(_frames.size());
    _text += ']';
    return 0;
}

uint32_t TextWriter::writeBool(bool value) {
    BeginValue();
    _text += value ? "true" : "false";
    return 0;
}

uint32_t TextWriter::writeI32(int32_t value) {
    BeginValue();
    // The top frame is either the record, for a plain field, or the list, for an element.
    const Names* names = _frames.empty() ? nullptr : _frames.back().enumNames;
    if (names) {
        if (const auto it = names->find(value); it != names->end()) {
            _text += it->second;
            return 0;
        }
    }
    _text += std::to_string(value);
    return 0;
}

uint32_t TextWriter::writeI64(int64_t value) {
    BeginValue();
    _text += std::to_string(value);
    return 0;
}

uint32_t TextWriter::writeString(const std::string& value) {
    BeginValue();
    if (_layout == TextLayout::Indented)
        AppendQuoted(_text, value);
    else
        _text += value;
    return 0;
}

} // namespace profile::detail

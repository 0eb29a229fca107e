#pragma once

#include <thrift/protocol/TVirtualProtocol.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Records as text, built from the same walk as the encoding, so the text shows exactly the
// fields that would be written.
//
// ToText, for logs: the record name, "(", each written field as its Pascal-case name, ": " and
// the value, separated by ", ", then ")". BallCard puts ", " before every field, its first
// included. Enumeration values show by name, numbers outside the table as numbers; lists as
// "[a, b]"; strings as they are.
//   Profile(CurrentLevel: 3, Settings: SettingsData(IsMusicOn: true, IsAntialiasingOn: false))
//   BallCard(, BallType: Ball01_Starter, Level: 0)
//
// ToIndentedText, for a person reading a save file: the same tokens, one field per line,
// indented two spaces per level of nesting; lists of records one element per line; strings in
// double quotes with control characters escaped, so every field stays on its line.
namespace profile {

enum class TextLayout { OneLine, Indented };

namespace detail {

// A write-only Thrift protocol that prints instead of encoding.
class TextWriter : public apache::thrift::protocol::TVirtualProtocol<TextWriter> {
public:
    using TType = apache::thrift::protocol::TType;

    explicit TextWriter(TextLayout layout);

    uint32_t writeStructBegin(const char* name);
    uint32_t writeStructEnd();
    uint32_t writeFieldBegin(const char* name, TType fieldType, int16_t fieldId);
    uint32_t writeFieldEnd();
    uint32_t writeFieldStop();
    uint32_t writeListBegin(TType elemType, uint32_t size);
    uint32_t writeListEnd();
    uint32_t writeBool(bool value);
    uint32_t writeI32(int32_t value);
    uint32_t writeI64(int64_t value);
    uint32_t writeString(const std::string& value);

    std::string Take() { return std::move(_text); }

private:
    using Names = std::map<int, const char*>;

    struct Frame {
        bool isList = false;
        const char* record = "";             // struct frames: the record's name
        bool separateEveryField = false;     // BallCard's form
        bool elementPerLine = false;         // list frames: records, indented layout
        const Names* enumNames = nullptr;    // the current field's (or the list elements') names
        std::size_t items = 0;               // fields or elements written so far
    };

    void BeginValue();
    void NewLine(std::size_t depth);

    TextLayout _layout;
    std::vector<Frame> _frames;
    std::string _text;
};

} // namespace detail

template <class Record>
std::string ToText(const Record& record) {
    detail::TextWriter writer(TextLayout::OneLine);
    record.write(&writer);
    return writer.Take();
}

template <class Record>
std::string ToIndentedText(const Record& record) {
    detail::TextWriter writer(TextLayout::Indented);
    record.write(&writer);
    return writer.Take();
}

} // namespace profile

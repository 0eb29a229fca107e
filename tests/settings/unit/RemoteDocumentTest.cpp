/*
 * Checks how a JSON document from a remote source is parsed and read. Parsing gives either the
 * values or a problem text, and the typed readers then take one key at a time with a fallback. A
 * reader reports the value, whether it was present, and a problem if the key held something
 * unusable. The tests go from documents refused as a whole, through single numbers that cannot be
 * represented, to values of the wrong kind.
 */
#include "platform/RemoteDocument.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using platform::ParseRemoteDocument;

TEST(RemoteDocument, DocumentsThatAreNotAnObjectOfValuesAreRefusedWithoutThrowing) {
    struct Case {
        const char* name;
        std::string text;
        const char* problem;
    };
    // The oversized text is all spaces, which is not JSON either, so the expected message shows
    // that the size is checked before parsing. The 100000 open brackets must come back as an
    // ordinary problem despite their depth.
    const Case cases[] = {
        {"empty", "", "is not JSON"},
        {"noise", "\x01\xff{{{ not json", "is not JSON"},
        {"a list", "[1, 2]", "is a list, not an object"},
        {"a number", "3", "is a number, not an object"},
        {"a cut-off object", "{\"MaxContinueOnOneLevel\": 3", "is not JSON"},
        {"too large", std::string(platform::kMaxRemoteDocumentBytes + 1, ' '), "over the limit"},
        {"deeply nested", std::string(100000, '['), "is not JSON"},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseRemoteDocument(c.text);
        EXPECT_FALSE(parsed.values) << c.name;
        EXPECT_NE(parsed.problem.find(c.problem), std::string::npos) << c.name << ": " << parsed.problem;
    }
}

TEST(RemoteDocument, NumbersNoDoubleHoldsSpoilOnlyTheirOwnValue) {
    // 1e999 overflows a double, and NaN and -Infinity are not JSON at all, yet the document is
    // still accepted. The Text value repeats such words between escaped quotes and must come
    // through unchanged.
    const auto parsed = ParseRemoteDocument(
        R"({"Huge": 1e999, "Negative": -1e999, "NotANumber": NaN, "Infinite": -Infinity,
            "Text": "1e999 NaN \"quoted\"", "Good": 2.5})");
    ASSERT_TRUE(parsed.values) << parsed.problem;
    for (const char* key : {"Huge", "Negative", "NotANumber", "Infinite"}) {
        const auto read = platform::ReadRemoteFloat(*parsed.values, key, 8.0f);
        EXPECT_EQ(read.value, 8.0f) << key;
        EXPECT_FALSE(read.present) << key;
        EXPECT_NE(read.problem.find("is out of range"), std::string::npos) << key << ": " << read.problem;
        EXPECT_NE(platform::ReadRemoteInt(*parsed.values, key, 1).problem.find("out of range"), std::string::npos) << key;
    }
    EXPECT_EQ(platform::ReadRemoteString(*parsed.values, "Text", "").value, "1e999 NaN \"quoted\"");
    EXPECT_EQ(platform::ReadRemoteFloat(*parsed.values, "Good", 0.0f).value, 2.5f);
}

TEST(RemoteDocument, TypedReadsTakeOnlyValuesOfTheirKind) {
    const auto parsed = ParseRemoteDocument(R"({
        "int": 7, "negative": -3, "wholeFloat": 4.0, "fraction": 4.5, "bigInt": 3000000000, "hugeUnsigned": 18446744073709551615,
        "float": 0.25, "tooBigForFloat": 1e300, "flag": true, "text": "Mark B", "null": null, "list": [1], "object": {"a": 1}})");
    ASSERT_TRUE(parsed.values) << parsed.problem;
    const auto& v = *parsed.values;
    struct IntCase {
        const char* key;
        std::int32_t value;
        bool present;
    };
    // A whole float such as 4.0 counts as an integer, but 4.5 does not. 3000000000 is above the
    // 32-bit maximum of 2147483647, and 18446744073709551615 does not fit a signed 64-bit integer
    // either. The fallback 99 appears nowhere in the document, so it cannot be mistaken for a
    // value that was read.
    for (const IntCase& c : {IntCase{"int", 7, true}, IntCase{"negative", -3, true}, IntCase{"wholeFloat", 4, true},
                             IntCase{"fraction", 99, false}, IntCase{"bigInt", 99, false}, IntCase{"hugeUnsigned", 99, false},
                             IntCase{"flag", 99, false}, IntCase{"text", 99, false}, IntCase{"null", 99, false},
                             IntCase{"list", 99, false}, IntCase{"object", 99, false}, IntCase{"missing", 99, false}}) {
        const auto read = platform::ReadRemoteInt(v, c.key, 99);
        EXPECT_EQ(read.value, c.value) << c.key;
        EXPECT_EQ(read.present, c.present) << c.key;
        // A missing key gives the fallback without a problem, while a key of the wrong kind gives
        // the fallback and a problem.
        EXPECT_EQ(read.problem.empty(), c.present || std::string(c.key) == "missing") << c.key << ": " << read.problem;
    }
    EXPECT_EQ(platform::ReadRemoteFloat(v, "int", 0.0f).value, 7.0f);
    EXPECT_EQ(platform::ReadRemoteFloat(v, "float", 0.0f).value, 0.25f);
    // 1e300 fits a double, so parsing keeps it, but it is beyond the float maximum of about
    // 3.4e38.
    EXPECT_FALSE(platform::ReadRemoteFloat(v, "tooBigForFloat", 0.0f).present);
    EXPECT_FALSE(platform::ReadRemoteFloat(v, "text", 0.0f).present);
    EXPECT_TRUE(platform::ReadRemoteBool(v, "flag", false).value);
    EXPECT_FALSE(platform::ReadRemoteBool(v, "int", false).present) << "1 is not a flag";
    EXPECT_EQ(platform::ReadRemoteString(v, "text", "x").value, "Mark B");
    EXPECT_EQ(platform::ReadRemoteString(v, "int", "x").value, "x");
}

} // namespace

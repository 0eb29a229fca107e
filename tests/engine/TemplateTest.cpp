#include "support/TestEngine.h"
#include "engine/assets/Curve.h"
#include "engine/scene/Scene.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using testing_support::TestEngine;

// A component with fields of several kinds.
class Spin : public engine::Component {
public:
    float speed = 0.0f;
    glm::vec3 axis{0.0f, 1.0f, 0.0f};
    std::string label;
    engine::Curve ease;
    void Configure(const engine::JsonReader& fields) override {
        // The chain stops at the first field that fails, so later fields are not read after an
        // error. An optional field that is absent counts as success, which is how "ease" is still
        // reached when "axis" is left out.
        fields.Required("speed", speed) && fields.Optional("axis", axis) && fields.Optional("label", label) &&
            fields.Optional("ease", ease);
    }
};

// Notes in Awake whether its sibling "Ring" and that sibling's Spin already exist.
class LooksAround : public engine::Component {
public:
    bool sawRing = false;
    void Awake() override {
        // A root object has no parent, so the lookup is guarded and sawRing stays false there.
        engine::SceneObject* ring = Object().Parent() ? Object().Parent()->Find("Ring") : nullptr;
        sawRing = ring && ring->GetComponent<Spin>();
    }
};

class Templates : public testing::Test {
protected:
    Templates() {
        // JSON names component types by these strings; a template that uses an unregistered one
        // fails to load, so the registration has to come first.
        test.engine->Components().Register<Spin>("Spin");
        test.engine->Components().Register<LooksAround>("LooksAround");
    }
    engine::TemplatePtr Get(const std::string& path) { return test.engine->Templates().Get(path); }

    TestEngine test;
    engine::Scene& scene = test.OpenScene();
};

// Board is listed before Ring, so its Awake can find the ring only if the whole tree is built
// before anything wakes. Ring is inactive, which shows that lookups reach inactive objects too.
constexpr const char* kHoop = R"({
  "name": "Hoop", "tag": "ring", "position": [0, 3, 0], "rotation": [0, 90, 0],
  "children": [
    { "name": "Board", "components": [ { "type": "LooksAround" } ] },
    { "name": "Ring", "active": false, "scale": [2, 2, 2],
      "components": [ { "type": "Spin", "speed": 1.5, "axis": [1, 0, 0], "label": "rim" } ] }
  ]
})";

TEST_F(Templates, BuildAFreshTreeFromJson) {
    test.WriteAsset("Templates/Hoop.json", kHoop);
    engine::SceneObject* hoop = scene.Instantiate(Get("Templates/Hoop"));
    ASSERT_NE(hoop, nullptr);
    EXPECT_EQ(hoop->Name(), "Hoop");
    EXPECT_TRUE(hoop->CompareTag("ring"));
    EXPECT_EQ(hoop->GetTransform().Position(), glm::vec3(0.0f, 3.0f, 0.0f));
    engine::SceneObject* ring = hoop->Find("Ring");
    ASSERT_NE(ring, nullptr);
    EXPECT_FALSE(ring->ActiveSelf());
    EXPECT_EQ(ring->GetTransform().LocalScale(), glm::vec3(2.0f));
    const Spin* spin = ring->GetComponent<Spin>();
    ASSERT_NE(spin, nullptr);
    EXPECT_FLOAT_EQ(spin->speed, 1.5f);
    EXPECT_EQ(spin->axis, glm::vec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(spin->label, "rim");
    EXPECT_TRUE(hoop->Find("Board")->GetComponent<LooksAround>()->sawRing);   // the whole tree existed first
    // Both calls give the same pointer, which lets an object be traced back to its template by
    // comparing pointers.
    EXPECT_EQ(hoop->GetTemplate(), Get("Templates/Hoop"));
}

TEST_F(Templates, ACopyIsAFreshInstanceOfTheSameTemplateAtTheOriginalsPose) {
    test.WriteAsset("Templates/Hoop.json", kHoop);
    // The position given here replaces the template's own (0, 3, 0).
    engine::SceneObject* original = scene.Instantiate(Get("Templates/Hoop"), {nullptr, glm::vec3(5.0f, 0.0f, 0.0f), {}});
    ASSERT_NE(original, nullptr);
    original->Find("Ring")->GetComponent<Spin>()->speed = 99.0f;   // runtime state is not copied

    // Instantiating from an object builds its template anew and takes only the pose from the
    // original, so the ring's speed is 1.5 again and not 99.
    engine::SceneObject* copy = scene.Instantiate(*original);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->GetTemplate(), original->GetTemplate());
    EXPECT_EQ(copy->GetTransform().Position(), glm::vec3(5.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(copy->Find("Ring")->GetComponent<Spin>()->speed, 1.5f);
}

TEST_F(Templates, AnObjectBuiltInCodeHasNoCopy) {
    testing_support::LogCapture log;
    engine::SceneObject& handMade = scene.CreateObject("HandMade");
    // Copying goes through the template, and an object made by CreateObject has none, so the
    // result is null with one log line.
    EXPECT_EQ(scene.Instantiate(handMade), nullptr);
    EXPECT_EQ(log.Count("not built from a template"), 1u);
}

TEST_F(Templates, NestTemplatesWithOverrides) {
    test.WriteAsset("Templates/Hoop.json", kHoop);
    test.WriteAsset("Templates/Street.json", R"({
      "name": "Street",
      "children": [ { "template": "Templates/Hoop", "name": "Hoop 2", "position": [0, 0, 8] } ]
    })");
    engine::SceneObject* street = scene.Instantiate(Get("Templates/Street"));
    ASSERT_NE(street, nullptr);
    engine::SceneObject* hoop = street->Find("Hoop 2");
    ASSERT_NE(hoop, nullptr);
    EXPECT_EQ(hoop->GetTransform().LocalPosition(), glm::vec3(0.0f, 0.0f, 8.0f));
    EXPECT_TRUE(hoop->CompareTag("ring"));   // not overridden
    // The nested object remembers its own template, not the street that contains it.
    EXPECT_EQ(hoop->GetTemplate(), Get("Templates/Hoop"));
    EXPECT_NE(hoop->Find("Ring"), nullptr);
}

// A part the whole can do without: a broken optional instance costs only itself; a broken
// required one refuses the whole template.
TEST_F(Templates, AnOptionalInstanceThatCannotLoadIsLeftOutAndTheRestIsBuilt) {
    test.WriteAsset("Templates/Hoop.json", kHoop);
    test.WriteAsset("Templates/Broken.json", R"({"name": "Broken", "components": [{"type": "Spin"}]})");
    test.WriteAsset("Templates/Street.json", R"({
      "name": "Street",
      "children": [ { "template": "Templates/Broken", "optional": true },
                    { "template": "Templates/Hoop", "name": "Kept", "optional": true },
                    { "name": "Lamp" } ]
    })");
    test.WriteAsset("Templates/Strict.json", R"({"name": "Strict", "children": [ { "template": "Templates/Broken" } ]})");
    testing_support::LogCapture log;
    engine::SceneObject* street = scene.Instantiate(Get("Templates/Street"));
    ASSERT_NE(street, nullptr);
    EXPECT_EQ(street->ChildCount(), 2u);
    EXPECT_NE(street->Find("Kept/Ring"), nullptr);
    EXPECT_NE(street->Find("Lamp"), nullptr);
    EXPECT_EQ(log.Count("Street.json: \"children[0]\" is left out: its template \"Templates/Broken\" could not be loaded"), 1u)
        << log.Text();
    EXPECT_EQ(Get("Templates/Strict"), nullptr);
}

TEST_F(Templates, BuildersMakeTemplatesInCode) {
    int builds = 0;
    // The builder fills in the root it is handed, and it runs once for each instance. Fetching the
    // template does not run it, hence 2 builds for two instances.
    test.engine->Templates().Register("Effects/Spark", [&](engine::SceneObject& root) {
        ++builds;
        root.CreateChild("Glow").AddComponent<Spin>().speed = 4.0f;
    });
    const engine::TemplatePtr spark = Get("Effects/Spark");
    ASSERT_NE(spark, nullptr);
    // With no JSON to supply a name, the last part of the path is used.
    EXPECT_EQ(spark->Name(), "Spark");
    engine::SceneObject* first = scene.Instantiate(spark);
    engine::SceneObject* second = scene.Instantiate(*first);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(second->Name(), "Spark");
    EXPECT_FLOAT_EQ(second->Find("Glow")->GetComponent<Spin>()->speed, 4.0f);
}

TEST_F(Templates, ReadCurvesInlineAndByPath) {
    test.WriteAsset("Curves/Ease.json", R"({"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]})");
    test.WriteAsset("Templates/A.json", R"({"name": "A", "components": [{"type": "Spin", "speed": 1, "ease": "Curves/Ease"}]})");
    test.WriteAsset("Templates/B.json",
                    R"({"name": "B", "components": [{"type": "Spin", "speed": 1, "ease": {"keys": [{"time": 0, "value": 2}]}}]})");
    engine::SceneObject* a = scene.Instantiate(Get("Templates/A"));
    engine::SceneObject* b = scene.Instantiate(Get("Templates/B"));
    ASSERT_TRUE(a && b);
    // A runs halfway between the keys (0, 0) and (1, 1). B has a single key, so its value of 2
    // holds at later times as well.
    EXPECT_FLOAT_EQ(a->GetComponent<Spin>()->ease.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(b->GetComponent<Spin>()->ease.Evaluate(0.5f), 2.0f);
}

struct BadTemplate {
    const char* name;
    const char* json;
    const char* mentions;   // the key (or the problem) the one log line must name
};

void PrintTo(const BadTemplate& c, std::ostream* out) { *out << c.name; }

// Templates already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BadTemplates : public Templates, public testing::WithParamInterface<BadTemplate> {};

TEST_P(BadTemplates, AreOneLineNamingTheFileAndTheKeyAndCreateNothing) {
    test.WriteAsset("Templates/Bad.json", GetParam().json);
    testing_support::LogCapture log;
    EXPECT_EQ(Get("Templates/Bad"), nullptr);
    // Fetches the bad path a second time, which must not add another log line, and shows that
    // instantiating a null template gives null.
    EXPECT_EQ(scene.Instantiate(Get("Templates/Bad")), nullptr);
    EXPECT_EQ(scene.RootCount(), 0u);
    const auto lines = log.Lines();
    // Counts only lines that name the file, so a failure reported at two levels would be caught
    // here.
    ASSERT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("Bad.json") != std::string::npos; }), 1)
        << log.Text();
    EXPECT_TRUE(log.Contains(GetParam().mentions)) << log.Text();
}

// Messages give the full path to the faulty key, with indices counted from zero, so a wrong speed
// in the first child's first component is "children[0].components[0].speed". The last case refers
// to the very path the test writes its file to; followed without a check, such a reference would
// nest without end.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadTemplates,
    testing::Values(
        BadTemplate{"SyntaxError", R"({"name": "X", )", "syntax error"},
        BadTemplate{"MissingName", R"({"tag": "ring"})", "\"name\" is missing"},
        BadTemplate{"WrongTypeOfFlag", R"({"name": "X", "active": "yes"})", "\"active\" must be true or false"},
        BadTemplate{"ShortPosition", R"({"name": "X", "position": [1, 2]})", "\"position\" must be an array of 3 numbers"},
        BadTemplate{"UnknownComponent", R"({"name": "X", "components": [{"type": "Teleporter"}]})",
                    "\"components[0].type\" names no registered component type"},
        BadTemplate{"MissingComponentField", R"({"name": "X", "components": [{"type": "Spin"}]})",
                    "\"components[0].speed\" is missing"},
        BadTemplate{"WrongComponentField", R"({"name": "X", "children": [{"name": "Y", "components": [{"type": "Spin", "speed": "fast"}]}]})",
                    "\"children[0].components[0].speed\" must be a number"},
        BadTemplate{"CurveOutOfOrder",
                    R"({"name": "X", "components": [{"type": "Spin", "speed": 1, "ease": {"keys": [{"time": 1, "value": 0}, {"time": 0, "value": 1}]}}]})",
                    "\"components[0].ease.keys[1].time\" must be later than the key before"},
        BadTemplate{"ContainsItself", R"({"name": "X", "children": [{"template": "Templates/Bad"}]})", "contains itself"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Templates, AMissingTemplateIsOneLineAndNull) {
    testing_support::LogCapture log;
    EXPECT_EQ(Get("Templates/Nowhere"), nullptr);
    EXPECT_EQ(Get("Templates/Nowhere"), nullptr);   // not tried (nor logged) again
    EXPECT_EQ(log.Count("Templates/Nowhere"), 1u) << log.Text();
}

TEST_F(Templates, LoadAsynchronouslyOnTheFrameAfterTheRequest) {
    test.WriteAsset("Templates/Hoop.json", kHoop);
    testing_support::LogCapture log;
    const auto hoop = test.engine->Templates().GetAsync("Templates/Hoop");
    const auto missing = test.engine->Templates().GetAsync("Templates/Nowhere");
    // Even a template that could be read at once is not done before the next frame, so callers can
    // rely on the same order of events.
    EXPECT_FALSE(hoop->IsDone());
    test.Frames(1);
    ASSERT_TRUE(hoop->IsDone() && missing->IsDone());
    // The asynchronous and the direct way share their results: the same pointer for the hoop, and
    // for the missing path one log line in all.
    EXPECT_EQ(hoop->Result(), Get("Templates/Hoop"));
    EXPECT_EQ(missing->Result(), nullptr);
    EXPECT_EQ(Get("Templates/Nowhere"), nullptr);
    EXPECT_EQ(log.Count("Templates/Nowhere"), 1u) << log.Text();
}

} // namespace

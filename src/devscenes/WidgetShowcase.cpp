#include "devscenes/WidgetShowcase.h"

#include "engine/localisation/Localisation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelCard.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiPaint.h"

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>
#include <string>

// Index
// [SECTION] The demo collection and its pictures
// [SECTION] Layout and shared pieces
// [SECTION] The showcase, one part of the screen per function

namespace {

using namespace engine::ui;

// [SECTION] The demo collection and its pictures

enum class Pattern { Seams, Waves, Stripes, Stars };

// The card frames of the demo collection's three rarities.
constexpr Color kCommon = Color::Hex(0x8FA6BC);
constexpr Color kRare = Color::Hex(0x2F8BFF);
constexpr Color kEpic = Color::Hex(0xB24BFF);

struct DemoBall {
    const char* term;
    const char* sprite;
    Color frame;   // its rarity's
    int level;
    Color base;
    Color detail;
    Pattern pattern;
};

constexpr DemoBall kBalls[] = {
    {"DEMO_BALL_CLASSIC", "showcase/ball-classic", kCommon, 2, Color::Hex(0xF47B20), Color::Hex(0x3A1A08), Pattern::Seams},
    {"DEMO_BALL_OCEAN", "showcase/ball-ocean", kRare, 0, Color::Hex(0x2E8BFF), Color::Hex(0xFFFFFF), Pattern::Waves},
    {"DEMO_BALL_CANDY", "showcase/ball-candy", kRare, 1, Color::Hex(0xFF5FA8), Color::Hex(0xFFFFFF), Pattern::Stripes},
    {"DEMO_BALL_LIME", "showcase/ball-lime", kCommon, 4, Color::Hex(0x63D33A), Color::Hex(0x1F4D12), Pattern::Seams},
    {"DEMO_BALL_GOLD", "showcase/ball-gold", kEpic, 0, Color::Hex(0xFFC933), Color::Hex(0x8A5A00), Pattern::Seams},
    {"DEMO_BALL_NIGHT", "showcase/ball-night", kEpic, 3, Color::Hex(0x3B2A7A), Color::Hex(0xFFE066), Pattern::Stars},
    {"DEMO_BALL_LAVA", "showcase/ball-lava", kRare, 1, Color::Hex(0xE8411B), Color::Hex(0xFFD23F), Pattern::Seams},
    {"DEMO_BALL_FROST", "showcase/ball-frost", kCommon, 0, Color::Hex(0xBFE9FF), Color::Hex(0x3C7FB0), Pattern::Waves},
};
constexpr int kBallCount = static_cast<int>(std::size(kBalls));

float Fract(float x) { return x - std::floor(x); }

bool OnPattern(Pattern pattern, float u, float v) {
    switch (pattern) {
    case Pattern::Seams: {
        constexpr float w = 0.045f;
        const float left = std::hypot(u + 1.05f, v), right = std::hypot(u - 1.05f, v);
        return std::abs(u) < w || std::abs(v) < w || std::abs(left - 0.75f) < w || std::abs(right - 0.75f) < w;
    }
    case Pattern::Waves:
        for (int k = -1; k <= 1; ++k) {
            if (std::abs(v - 0.16f * std::sin(u * 6.0f) - k * 0.48f) < 0.075f) return true;
        }
        return false;
    case Pattern::Stripes:
        return Fract((u + v) * 2.2f) < 0.33f;
    case Pattern::Stars: {
        const glm::vec2 dots[] = {{-0.45f, -0.3f}, {0.3f, -0.5f}, {0.1f, 0.15f}, {-0.2f, 0.55f}, {0.55f, 0.35f}};
        for (glm::vec2 d : dots) {
            if (glm::length(glm::vec2(u, v) - d) < 0.09f) return true;
        }
        return false;
    }
    }
    return false;
}

// A shaded ball with an outline: light from the top left, a soft highlight, 3 x 3 samples a pixel.
SpriteImage PaintBall(const DemoBall& ball, int size) {
    SpriteImage image{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4, 0)};
    const glm::vec3 light = glm::normalize(glm::vec3(-0.45f, -0.6f, 0.66f));
    const float radius = size * 0.5f - 2.0f;
    const glm::vec3 outline(28.0f, 39.0f, 72.0f);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            glm::vec3 sum(0.0f);
            float coverage = 0.0f;
            for (int sy = 0; sy < 3; ++sy) {
                for (int sx = 0; sx < 3; ++sx) {
                    const float u = (x + (sx + 0.5f) / 3.0f - size * 0.5f) / radius;
                    const float v = (y + (sy + 0.5f) / 3.0f - size * 0.5f) / radius;
                    const float r2 = u * u + v * v;
                    if (r2 > 1.0f) continue;
                    coverage += 1.0f;
                    if (r2 > 0.86f) {   // the sticker outline
                        sum += outline;
                        continue;
                    }
                    const glm::vec3 normal(u, v, std::sqrt(1.0f - r2));
                    const Color c = OnPattern(ball.pattern, u, v) ? ball.detail : ball.base;
                    const float diffuse = std::max(0.0f, glm::dot(normal, light));
                    const glm::vec3 reflected = glm::reflect(-light, normal);
                    const float specular = std::pow(std::max(0.0f, reflected.z), 18.0f) * 0.55f;
                    const glm::vec3 lit = glm::vec3(c.r, c.g, c.b) * (0.5f + 0.62f * diffuse) + glm::vec3(255.0f * specular);
                    sum += glm::min(lit, glm::vec3(255.0f));
                }
            }
            if (coverage == 0.0f) continue;
            const glm::vec3 color = sum / coverage;
            std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            p[0] = static_cast<std::uint8_t>(color.r);
            p[1] = static_cast<std::uint8_t>(color.g);
            p[2] = static_cast<std::uint8_t>(color.b);
            p[3] = static_cast<std::uint8_t>(255.0f * coverage / 9.0f);
        }
    }
    return image;
}

// [SECTION] Layout and shared pieces

// Layout of the 1280 x 720 reference canvas.
constexpr glm::vec2 kReference{1280.0f, 720.0f};
constexpr Rect kTopBar{{30.0f, 18.0f}, {1250.0f, 86.0f}};
constexpr float kButtonsLeft = 40.0f, kButtonsWidth = 290.0f;
constexpr Rect kDeckBoard{{360.0f, 112.0f}, {920.0f, 474.0f}};
constexpr Rect kSettingsBoard{{950.0f, 112.0f}, {1250.0f, 474.0f}};
constexpr Rect kCollection{{0.0f, 488.0f}, {1280.0f, 712.0f}};
constexpr glm::vec2 kSmallCard{92.0f, 124.0f};
constexpr float kDeckCardsLeft = 530.0f, kDeckCardStep = 116.0f;

void Coin(UiFrame& ui, glm::vec2 center, float radius) {
    const UiTheme& theme = ui.Theme();
    FillCircle(ui, center, radius + theme.outline, theme.ink);
    FillCircleGradient(ui, center, radius, theme.yellow.Shade(0.35f), theme.orange);
    FillCircleGradient(ui, center, radius * 0.72f, theme.orange, theme.yellow.Shade(0.2f));
    LabelStyle sign;
    sign.size = radius * 1.2f;
    sign.outline = theme.orange.Shade(-0.55f);
    sign.outlineWidth = 1.5f;
    sign.shadow.a = 0;
    Label(ui, Rect::FromCenter(center, glm::vec2(radius * 2.0f)), "$", sign);
}

// A board the widgets of one group sit on: translucent white, rounded, with a title.
void Board(UiFrame& ui, const Rect& rect, std::string_view title, float titleWidth = 0.0f) {
    const UiTheme& theme = ui.Theme();
    SoftShadow(ui, rect, 26.0f, theme.shadow, theme.shadowSpread * 1.5f, {0.0f, 8.0f});
    FillRect(ui, rect.Expanded(theme.outline), theme.ink.WithAlpha(0.8f), 26.0f + theme.outline);
    FillGradient(ui, rect, Color::Hex(0xFFFFFF, 235), Color::Hex(0xDDE8F7, 235), 26.0f);
    LabelStyle text;
    text.size = 26.0f;
    text.color = theme.ink;
    text.outlineWidth = 0.0f;
    text.shadow.a = 0;
    text.align = Align::Left;
    Label(ui, Rect::FromSize(rect.min + glm::vec2(24.0f, 12.0f), {titleWidth > 0 ? titleWidth : rect.Width() - 48.0f, 34.0f}),
          title, text);
}

BigButtonStyle ButtonStyle(Tone tone, float fontSize = 34.0f, float rounding = 22.0f) {
    BigButtonStyle style;
    style.tone = tone;
    style.fontSize = fontSize;
    style.rounding = rounding;
    return style;
}

EndlessScrollDefinition CollectionList() {
    EndlessScrollDefinition list;
    list.cellWidth = 132.0f;
    list.spacing = 22.0f;
    list.itemCount = kBallCount;
    return list;
}

LabelStyle DarkText(float size, Align align = Align::Left) {
    LabelStyle text;
    text.size = size;
    text.color = Color::Hex(0x2A3866);
    text.outlineWidth = 0.0f;
    text.shadow.a = 0;
    text.align = align;
    return text;
}

} // namespace

// [SECTION] The showcase, one part of the screen per function

WidgetShowcase::WidgetShowcase(SpriteAtlas& sprites, engine::Localisation& localisation, WidgetShowcaseOptions options)
    : _localisation(localisation), _options(options), _play(ButtonStyle(Tone::Green, 46.0f, 30.0f)),
      _deck(ButtonStyle(Tone::Blue)), _shop(ButtonStyle(Tone::Pink)), _locked(ButtonStyle(Tone::Purple)),
      _popupButton(ButtonStyle(Tone::Orange, 26.0f, 18.0f)), _yes(ButtonStyle(Tone::Green, 32.0f)),
      _no(ButtonStyle(Tone::Pink, 32.0f)), _collection(CollectionList()), _popup(UiAnimatorDefinition{0.3f, 0.15f}) {
    for (const DemoBall& ball : kBalls) sprites.Add(ball.sprite, PaintBall(ball, 128));
    _collection.JumpTo(2);
    if (options.popupOpen) {
        _popup.SetBool(kPermanently, true);
        _popup.SetBool(kIsShow, true);
        _popup.SetBool(kPermanently, false);
    }
}

Rect WidgetShowcase::PlayButtonRect() { return Rect::FromSize({kButtonsLeft, 112.0f}, {kButtonsWidth, 100.0f}); }
Rect WidgetShowcase::SlotRect(int index) {
    return Rect::FromSize({kDeckCardsLeft + index * kDeckCardStep, kDeckBoard.min.y + 54.0f}, kSmallCard);
}
Rect WidgetShowcase::BenchCardRect(int index) {
    return Rect::FromSize({kDeckCardsLeft + index * kDeckCardStep, kDeckBoard.min.y + 192.0f}, kSmallCard);
}
Rect WidgetShowcase::ScrollListRect() { return kCollection; }
Rect WidgetShowcase::PopupRect() { return Rect::FromCenter({640.0f, 372.0f}, {560.0f, 300.0f}); }

void WidgetShowcase::OpenPopup() {
    _popup.SetBool(kPermanently, false);
    _popup.SetBool(kIsShow, true);
}

CardFace WidgetShowcase::FaceOf(int ball, std::string& badgeText) const {
    const DemoBall& demo = kBalls[std::clamp(ball, 0, kBallCount - 1)];
    badgeText = _localisation.Translate("LABEL_LVL") + " <b>" + std::to_string(demo.level + 1) + "</b>";
    return {_localisation.Translate(demo.term), demo.sprite, demo.frame, badgeText};
}

void WidgetShowcase::Draw(UiFrame& ui) {
    _time += ui.Dt();
    _popup.Advance(ui.Dt());
    // The view follows the model: the language may have been switched elsewhere.
    _germanOn = _localisation.Language() == "de";
    if (_options.drawBackground) DrawBackground(ui);
    // The layout is made for 1280 x 720 and stays centred on wider or taller screens; the
    // collection strip runs across the whole width.
    const glm::vec2 origin = (ui.Canvas().Size() - kReference) * 0.5f;
    DrawCollection(ui, origin.y);
    ui.PushTransform({0.0f, 0.0f}, 1.0f, origin);
    DrawTopBar(ui);
    DrawButtons(ui);
    DrawDeck(ui);
    DrawSettings(ui);
    DrawPopup(ui);
    ui.PopTransform();
}

void WidgetShowcase::DrawBackground(UiFrame& ui) {
    const Rect canvas = ui.Canvas();
    FillGradient(ui, canvas, Color::Hex(0x56B4FF), Color::Hex(0xBFE6FF));
    // Soft light blobs, like an out-of-focus street behind the menu.
    const glm::vec2 blobs[] = {{140, 620}, {420, 90}, {760, 560}, {1040, 70}, {1200, 600}, {620, 300}};
    for (std::size_t i = 0; i < std::size(blobs); ++i) {
        const float r = 90.0f + 40.0f * static_cast<float>(i % 3);
        FillCircle(ui, blobs[i] * (canvas.Size() / glm::vec2(1280.0f, 720.0f)), r, Color::Hex(0xFFFFFF, 28));
    }
    FillGradient(ui, {{canvas.min.x, canvas.max.y - 250.0f}, canvas.max}, Color::Hex(0x7CC8FF, 0), Color::Hex(0x3F7FD8, 90));
}

void WidgetShowcase::DrawTopBar(UiFrame& ui) {
    const UiTheme& theme = ui.Theme();
    // Level: a round badge and the level's progress.
    const glm::vec2 badge{kTopBar.min.x + 36.0f, kTopBar.Center().y};
    FillCircle(ui, badge, 34.0f + theme.outline, theme.ink);
    FillCircleGradient(ui, badge, 34.0f, theme.purple.Shade(0.35f), theme.purple.Shade(-0.2f));
    FillStar(ui, badge, 22.0f, 10.0f, theme.yellow);
    LabelStyle number;
    number.size = 22.0f;
    number.outline = theme.purple.Shade(-0.6f);
    number.outlineWidth = 2.0f;
    Label(ui, Rect::FromCenter(badge + glm::vec2(0.0f, 2.0f), {60.0f, 30.0f}), "12", number);
    ProgressBar(ui, {{badge.x + 46.0f, badge.y - 17.0f}, {badge.x + 360.0f, badge.y + 17.0f}}, 0.7f, "7$/10$");

    LabelStyle title;
    title.size = 56.0f;
    title.color = theme.yellow.Shade(0.15f);
    title.outline = theme.ink;
    title.outlineWidth = 4.0f;
    title.shadow = theme.ink.WithAlpha(0.5f);
    title.shadowOffset = {0.0f, 5.0f};
    Label(ui, Rect::FromCenter({640.0f, kTopBar.Center().y}, {420.0f, 70.0f}), _localisation.Translate("DEMO_TITLE"), title);

    // Currency: a pill with a coin.
    const Rect pill{{kTopBar.max.x - 250.0f, badge.y - 22.0f}, {kTopBar.max.x - 20.0f, badge.y + 22.0f}};
    SoftShadow(ui, pill, 22.0f, theme.shadow, 8.0f, {0.0f, 3.0f});
    FillRect(ui, pill.Expanded(theme.outline), theme.ink, 22.0f + theme.outline);
    FillGradient(ui, pill, Color::Hex(0x2A3866), Color::Hex(0x3D4F8A), 22.0f);
    Coin(ui, {pill.min.x + 4.0f, pill.Center().y}, 26.0f);
    LabelStyle amount;
    amount.size = 28.0f;
    amount.align = Align::Right;
    amount.outlineWidth = 2.0f;
    Label(ui, {pill.min + glm::vec2(36.0f, 0.0f), pill.max - glm::vec2(18.0f, 0.0f)}, "1 250$", amount);
}

void WidgetShowcase::DrawButtons(UiFrame& ui) {
    const Rect play = PlayButtonRect();
    // An idle breath on the main button, so the eye finds it.
    const float breath = 1.0f + 0.025f * std::sin(_time * 3.2f);
    ui.PushTransform(play.Center(), breath);
    if (_play.Draw(ui, play, _localisation.Translate("BUTTON_PLAY"))) ++_playClicks;
    ui.PopTransform();
    float y = play.max.y + 22.0f;
    const auto next = [&](float height) {
        const Rect r = Rect::FromSize({kButtonsLeft + 20.0f, y}, {kButtonsWidth - 40.0f, height});
        y += height + 18.0f;
        return r;
    };
    _deck.Draw(ui, next(68.0f), _localisation.Translate("BUTTON_DECK"));
    _shop.Draw(ui, next(68.0f), _localisation.Translate("BUTTON_SHOP"));
    _locked.Draw(ui, next(68.0f), _localisation.Translate("BUTTON_LOCKED"), false);
}

void WidgetShowcase::DrawDeck(UiFrame& ui) {
    const UiTheme& theme = ui.Theme();
    Board(ui, kDeckBoard, _localisation.Translate("DEMO_DECK_TITLE"));
    LabelStyle hint = DarkText(18.0f, Align::Center);
    hint.color = Color::Hex(0x5A6A96);
    Label(ui, Rect::FromSize({kDeckBoard.min.x + 20.0f, kDeckBoard.max.y - 36.0f}, {kDeckBoard.Width() - 40.0f, 24.0f}),
          _localisation.Translate("DEMO_DRAG_HINT"), hint);
    LabelStyle side = DarkText(22.0f, Align::Right);
    Label(ui, Rect::FromSize({kDeckCardsLeft - 116.0f, SlotRect(0).Center().y - 15.0f}, {100.0f, 30.0f}),
          _localisation.Translate("DEMO_SLOTS"), side);
    Label(ui, Rect::FromSize({kDeckCardsLeft - 116.0f, BenchCardRect(0).Center().y - 15.0f}, {100.0f, 30.0f}),
          _localisation.Translate("DEMO_BENCH"), side);

    std::string badge;
    struct Lifted {
        int ball;
        Rect rect;
    };
    std::optional<Lifted> lifted;   // drawn last, above everything
    // Cards in slots and on the bench are all draggable; their item is the ball.
    auto drawPlace = [&](const Rect& place, std::optional<int> ball, bool waiting) {
        // An empty place: a sunken tray; one that would take the dragged card glows.
        if (waiting) SoftShadow(ui, place, 16.0f, theme.yellow.WithAlpha(0.9f), 22.0f);
        FillRect(ui, place, Color::Hex(0xE9F0FA), 14.0f);
        FillGradient(ui, place, Color::Hex(0x2A3866, 60), Color::Hex(0x2A3866, 25), 14.0f);
        StrokeRect(ui, place.Expanded(-2.0f), waiting ? theme.yellow.Shade(-0.1f) : Color::Hex(0x2A3866, 70), 13.0f,
                   waiting ? 4.0f : 2.5f);
        if (!ball) return;
        const DragSourceState state = _dragDrop.Source(ui, static_cast<DragItem>(*ball), place);
        if (state.Lifted()) {
            lifted = Lifted{*ball, state.rect};
            return;
        }
        CardFace face = FaceOf(*ball, badge);
        DrawCard(ui, place.Translated({0.0f, waiting ? -4.0f : 0.0f}), face);
    };
    // Slots take any card but their own; the bench takes cards back from the slots.
    constexpr DragItem kSlotTarget = 100, kBenchTarget = 200;
    for (int i = 0; i < 3; ++i) {
        const std::optional<DragItem> dragged = _dragDrop.Dragged();
        const bool accepts = dragged && _slots[i] != static_cast<int>(*dragged);
        const bool waiting = _dragDrop.Target(ui, kSlotTarget + i, SlotRect(i), accepts);
        drawPlace(SlotRect(i), _slots[i], waiting);
    }
    for (int i = 0; i < 3; ++i) {
        const std::optional<DragItem> dragged = _dragDrop.Dragged();
        const bool fromSlot = dragged && std::find(_slots.begin(), _slots.end(), static_cast<int>(*dragged)) != _slots.end();
        const bool waiting = _dragDrop.Target(ui, kBenchTarget + i, BenchCardRect(i), fromSlot && !_bench[i]);
        drawPlace(BenchCardRect(i), _bench[i], waiting);
    }
    if (const auto drop = _dragDrop.End(ui)) {
        const int ball = static_cast<int>(drop->item);
        auto take = [&](std::array<std::optional<int>, 3>& places) {
            for (auto& place : places) {
                if (place == ball) place.reset();
            }
        };
        if (drop->target >= kBenchTarget) {
            take(_slots);
            take(_bench);
            _bench[drop->target - kBenchTarget] = ball;
        } else {
            // A card dropped on a taken slot swaps with it: the old one goes where the new came from.
            const int slot = static_cast<int>(drop->target - kSlotTarget);
            const std::optional<int> previous = _slots[slot];
            auto from = std::find(_slots.begin(), _slots.end(), ball);
            std::array<std::optional<int>, 3>& origin = from != _slots.end() ? _slots : _bench;
            auto at = std::find(origin.begin(), origin.end(), ball);
            if (at != origin.end()) *at = previous;
            _slots[slot] = ball;
        }
    }
    if (lifted) {
        ui.BeginOverlay();
        CardFace face = FaceOf(lifted->ball, badge);
        // Held up high: a wider shadow further below.
        SoftShadow(ui, lifted->rect, 14.0f, theme.shadow.WithAlpha(1.5f), 24.0f, {6.0f, 16.0f});
        DrawCard(ui, lifted->rect, face);
        ui.EndOverlay();
    }
}

void WidgetShowcase::DrawSettings(UiFrame& ui) {
    Board(ui, kSettingsBoard, _localisation.Translate("DEMO_SETTINGS_TITLE"), kSettingsBoard.Width() - 190.0f);
    const float left = kSettingsBoard.min.x + 24.0f;
    const float right = kSettingsBoard.max.x - 24.0f;
    float y = kSettingsBoard.min.y + 58.0f;
    const std::string& on = _localisation.Translate("LABEL_ON");
    const std::string& off = _localisation.Translate("LABEL_OFF");
    auto row = [&](std::string_view label, Toggle& toggle, bool& value) {
        Label(ui, Rect::FromSize({left, y}, {150.0f, 44.0f}), label, DarkText(22.0f));
        const bool changed = toggle.Draw(ui, Rect::FromSize({right - 104.0f, y + 2.0f}, {104.0f, 40.0f}), value, on, off);
        y += 50.0f;
        return changed;
    };
    row(_localisation.Translate("DEMO_SOUND"), _sound, _soundOn);
    row(_localisation.Translate("DEMO_VIBRATION"), _vibration, _vibrationOn);
    if (row(_localisation.LanguageName("de"), _german, _germanOn)) _localisation.SetLanguage(_germanOn ? "de" : "en");

    Label(ui, Rect::FromSize({left, y}, {right - left, 30.0f}), _localisation.Translate("DEMO_MUSIC"), DarkText(22.0f));
    y += 30.0f;
    _music.Draw(ui, Rect::FromSize({left, y}, {right - left, 34.0f}), _musicVolume);
    y += 46.0f;

    Label(ui, Rect::FromSize({left, y}, {right - left, 28.0f}), _localisation.Translate("DEMO_QUEST"), DarkText(20.0f));
    y += 30.0f;
    const std::string progress = std::to_string(static_cast<int>(std::round(_questProgress * 5.0f))) + "/5";
    ProgressBarStyle questBar;
    questBar.fill = ui.Theme().orange;
    ProgressBar(ui, Rect::FromSize({left + 26.0f, y}, {right - left - 26.0f, 30.0f}), _questProgress, progress, questBar);
    FillStar(ui, {left + 18.0f, y + 15.0f}, 22.0f + ui.Theme().outline, 11.0f + ui.Theme().outline, ui.Theme().ink);
    FillStar(ui, {left + 18.0f, y + 15.0f}, 22.0f, 11.0f, ui.Theme().yellow);
}

void WidgetShowcase::DrawCollection(UiFrame& ui, float top) {
    const UiTheme& theme = ui.Theme();
    const Rect list{{ui.Canvas().min.x, kCollection.min.y + top}, {ui.Canvas().max.x, kCollection.max.y + top}};
    // A shelf the cards stand on.
    FillGradient(ui, {{list.min.x, list.min.y + 20.0f}, list.max}, Color::Hex(0x2A3866, 120), Color::Hex(0x1C2748, 190));
    std::string badge;
    const auto tapped = _collection.Draw(ui, list.Expanded({0.0f, -14.0f}), [&](UiFrame& frame, const ScrollCell& cell) {
        // Cards shrink and fade towards the edges; the centred one stands out.
        const float away = std::min(std::abs(cell.distance), 3.0f);
        const float scale = (1.0f - 0.12f * std::min(away, 1.0f)) * (cell.pressed ? 0.94f : 1.0f);
        CardFace face = FaceOf(cell.item, badge);
        face.highlighted = away < 0.5f;
        face.locked = cell.item == 5;
        frame.PushTransform(cell.rect.Center(), scale, {0.0f, 0.0f}, 1.0f - 0.22f * std::max(0.0f, away - 1.0f));
        DrawCard(frame, Rect::FromCenter(cell.rect.Center(), {cell.rect.Width(), cell.rect.Width() * 1.36f}), face);
        frame.PopTransform();
    });
    if (tapped) _collection.ScrollTowards(*tapped, 900.0f);
    // The pointer above the centred card.
    const glm::vec2 tip{list.Center().x, list.min.y + 6.0f};
    const glm::vec2 arrow[] = {{tip.x - 16.0f, tip.y - 16.0f}, {tip.x + 16.0f, tip.y - 16.0f}, {tip.x, tip.y + 6.0f}};
    const glm::vec2 arrowOutline[] = {{tip.x - 20.0f, tip.y - 19.0f}, {tip.x + 20.0f, tip.y - 19.0f}, {tip.x, tip.y + 10.0f}};
    FillConvex(ui, arrowOutline, 3, theme.ink);
    FillConvex(ui, arrow, 3, theme.yellow);
}

void WidgetShowcase::DrawPopup(UiFrame& ui) {
    if (_popupButton.Draw(ui, Rect::FromSize({kSettingsBoard.max.x - 142.0f, kSettingsBoard.min.y + 10.0f}, {124.0f, 44.0f}),
                          _localisation.Translate("DEMO_POPUP"))) {
        OpenPopup();
    }
    if (!_popup.Visible()) return;
    ui.BeginModalLayer("showcase-popup");
    const bool tappedOutside = Backdrop(ui, ui.Id("backdrop"), _popup.ShowProgress());
    const Rect card = PopupRect();
    {
        ShowHideScope scope(ui, PopLook(_popup), card.Center());
        PanelCardStyle style;
        style.header = Tone::Orange;
        const Rect content = PanelCard(ui, card, _localisation.Translate("DEMO_POPUP_TITLE"), style);
        LabelStyle message = DarkText(28.0f, Align::Center);
        message.wrap = true;
        Label(ui, {content.min, {content.max.x, content.max.y - 96.0f}}, _localisation.Translate("LABEL_QUIT_GAME_POPUP"),
              message);
        const float buttonWidth = (content.Width() - 30.0f) * 0.5f;
        const Rect yes = Rect::FromSize({content.min.x, content.max.y - 80.0f}, {buttonWidth, 80.0f});
        const Rect no = yes.Translated({buttonWidth + 30.0f, 0.0f});
        const bool close = _yes.Draw(ui, yes, _localisation.Translate("BUTTON_YES")) |
                           _no.Draw(ui, no, _localisation.Translate("BUTTON_NO"));
        if (close || tappedOutside) _popup.SetBool(kIsShow, false);
    }
    ui.EndModalLayer();
}

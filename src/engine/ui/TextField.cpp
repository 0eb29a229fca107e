#include "engine/ui/TextField.h"

#include "engine/ui/UiFonts.h"
#include "engine/ui/UiPaint.h"

#include <imgui.h>

#include <algorithm>
#include <vector>

namespace engine::ui {

bool TextField::Draw(UiFrame& ui, const Rect& rect, std::string& text) {
    const UiTheme& theme = ui.Theme();
    const float rounding = rect.Height() * 0.3f;
    FillRect(ui, rect.Expanded(theme.outline), theme.ink, rounding + theme.outline);
    FillRect(ui, rect, _editing ? theme.paper : Color::Hex(0xF3F6FB), rounding);

    ImFont* font = ui.Fonts().Pick(_style.fontSize);
    if (!font) return false;
    const Rect screen = ui.ToScreen(rect.Expanded({-rounding * 0.8f, 0.0f}));
    const float pixels = ui.ToScreenLength(_style.fontSize);
    std::vector<char> buffer(_style.maxBytes + 1, '\0');
    std::copy_n(text.data(), std::min(text.size(), _style.maxBytes), buffer.data());

    ImGui::PushID(static_cast<int>(ui.Id(this)));
    ImGui::PushFont(font);
    ImGui::SetWindowFontScale(pixels / font->FontSize);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {0.0f, (screen.Height() - pixels) * 0.5f});
    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0.0f);
    ImGui::PushStyleColor(ImGuiCol_FrameBg, 0u);
    ImGui::PushStyleColor(ImGuiCol_FrameBgHovered, 0u);
    ImGui::PushStyleColor(ImGuiCol_FrameBgActive, 0u);
    ImGui::PushStyleColor(ImGuiCol_Text, ui.Pack(theme.ink));
    ImGui::PushStyleColor(ImGuiCol_TextSelectedBg, ui.Pack(theme.blue.WithAlpha(0.35f)));
    ImGui::SetCursorScreenPos({screen.min.x, screen.min.y});
    ImGui::SetNextItemWidth(screen.Width());
    const bool changed = ImGui::InputText("##text", buffer.data(), buffer.size(), ImGuiInputTextFlags_AutoSelectAll);
    _editing = ImGui::IsItemActive();
    ImGui::PopStyleColor(5);
    ImGui::PopStyleVar(2);
    ImGui::SetWindowFontScale(1.0f);
    ImGui::PopFont();
    ImGui::PopID();
    if (changed) text = buffer.data();
    return changed;
}

} // namespace engine::ui

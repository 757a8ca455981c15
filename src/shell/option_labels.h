// The texts that option buttons show for the value they stand for: "render" shows "Thick" while the brush's render
// type is 1, and so on.
#pragma once

#include <optional>
#include <string>

#include "engine/brush_record.h"
#include "engine/settings.h"
#include "platform/devices/environment.h"

namespace vt {

struct OptionState {
    const data_info* brush = nullptr;
    const SysInfo* settings = nullptr;
    int gpu_draw = 0;
    bool richPaper = true;  ///< the first paper material is the active one
    Vec2 lightAngles{0};    ///< the scene light's x and y Euler angles, degrees
    std::string paint;      ///< the current paint's id
    int drawToolsType = 0;  ///< the active input device, with automatic choice
    std::string penDeviceLabel = "Pen";
};

/// A label's word, which the caller passes through the localisation, and a number shown after it untranslated.
struct OptionLabel {
    std::string text;
    std::string number;
    bool operator==(const std::string& whole) const { return text + number == whole; }
};
/// The untranslated text for the object `id`, or none when the table has no entry for it.
std::optional<OptionLabel> optionLabel(std::string_view id, const OptionState& state);
/// The fixed captions of objects whose text never changes.
std::optional<std::string> fixedOptionLabel(std::string_view id);

/// The caption of a button that sends `command` where nothing else names it (the switches, recording and cloud
/// commands of the page panel), in the language; none for a command with no caption of its own. A text table
/// entry for the command, where the language has one, comes first.
std::optional<std::string> commandCaption(std::string_view command, Language language);

}  // namespace vt

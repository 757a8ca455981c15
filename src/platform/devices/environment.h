// What the application is told about the world at start.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/core/math.h"

namespace vt {

enum class PlatformKind { Other, Android, IPhone, Windows, MacOs };
enum class Language { English, SimplifiedChinese };

struct Screen {
    int width = 1280, height = 720;  ///< physical pixels
    float dpi = 96;
    std::optional<Rect> reportedSafeArea;

    IVec2 size() const { return {width, height}; }
    /// The part that notches and system bars leave free, as reported: it may be nonsense.
    Rect safeArea() const { return reportedSafeArea.value_or(Rect{0, 0, float(width), float(height)}); }
};

struct Environment {
    PlatformKind platform = PlatformKind::Other;
    Language language = Language::English;
    /// Running inside an authoring tool rather than as the shipped application.
    bool editor = false;

    /// Folders, without a closing separator.
    std::string persistentFolder, cacheFolder, streamingAssetsFolder;

    /// Calls a method of the host activity with one text (empty for none).
    std::function<void(std::string_view method, std::string_view argument)> callHost = [](auto, auto) {};
    /// Bytes of memory that can still be taken.
    std::function<int64_t()> availableMemory;

    bool isMobile() const { return platform == PlatformKind::Android || platform == PlatformKind::IPhone; }

    /// This machine, with everything under `dataFolder` (empty: the user's standard folders).
    /// Throws std::runtime_error when the data folder cannot be written.
    static Environment native(const std::string& dataFolder);
};

struct DeviceInfo {
    std::string operatingSystem, model, identifier;
};
DeviceInfo deviceInfo();

}  // namespace vt

// The settings file, read and brought into range as the start-up does.
#include <cmath>

#include "engine/settings.h"
#include "fuzz/fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vt;
    fuzz::asFile("systemInfo.json", data, size);
    if (std::optional<SysInfo> settings = SettingsFile(fuzz::scratch()).read()) {
        // What the file gives stays within bounds: no overlong text, whole numbers among their choices.
        for (const std::string* text : {&settings->m_filePath, &settings->m_drawPath, &settings->m_eraserPath,
                                        &settings->m_daubPath, &settings->workPath, &settings->ver_string}) {
            if (text->size() > SysInfo::MaxTextBytes) __builtin_trap();
        }
        if (settings->m_mapLevel < 0 || settings->m_mapLevel > 3 || settings->paper_type < 0 ||
            settings->paper_type > 1 || settings->history < 0 || settings->history > 30)
            __builtin_trap();
        settings->sanitize();
        if (!(settings->m_paper_scale >= 0.01f && settings->m_paper_scale <= 4) ||
            !(settings->_map_scale >= 0 && settings->_map_scale <= 1) || !std::isfinite(settings->light_x))
            __builtin_trap();
        settings->reset(1);
        settings->sanitize();
    }
    return 0;
}

// The labels the user sees, in Simplified Chinese or English by the system language.
#pragma once

#include <string>

#include "platform/devices/environment.h"

namespace vt {

struct enlish {
    static std::string getString(std::string_view id);
};
struct zhongwen {
    static std::string getString(std::string_view id);
};
/// A table of one label, kept for controls that still name it.
struct chinese {
    static std::string getString(std::string_view id);
};

/// The label of an id in that language; an id without one comes back as it is.
std::string getString(std::string_view id, Language language);

}  // namespace vt

// The shortcut bindings file, merged over the built-in bindings and written back.
#include <set>

#include "fuzz/fuzz.h"
#include "input/code_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vt;
    fuzz::asFile("codeManager.json", data, size);
    codeManager codes;
    codes.m_folder = fuzz::scratch();
    codes.Load();
    std::set<std::pair<int, int>> keys;
    for (const codeManager::codeClass& binding : codes.GetCodes()) {
        if (!codeManager::IsKeyCode(binding.code) && binding.code != 0) __builtin_trap();
        // No key and combination has two bindings.
        if (binding.code != 0 && !keys.insert({binding.control, binding.code}).second) __builtin_trap();
        codeManager::ModifierPrefix(binding.control);
    }
    return 0;
}

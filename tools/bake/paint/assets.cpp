#include "bake/paint/assets.h"

#include <thread>

#include "bake/paint/blend_table.h"
#include "platform/core/files.h"

namespace vt::paint {

const std::vector<Asset>& assets() {
    static const std::vector<Asset> all = {
        {"color_blend.png", bakeBlendTable},
    };
    return all;
}

void writeAssets(const std::string& folder) {
    for (const Asset& asset : assets()) {
        const std::string path = folder + "/" + asset.path;
        files::createFolder(files::folderOf(path));
        files::write(path, asset.make().encodePng());
    }
}

}  // namespace vt::paint

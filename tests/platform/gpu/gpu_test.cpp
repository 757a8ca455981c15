#include <gmock/gmock.h>

#include "platform/core/files.h"
#include "platform/gpu/device.h"
#include "platform/gpu/draw.h"
#include "platform/scene/camera.h"
#include "support/app_test.h"
#include "support/gl_errors.h"

namespace vt {
namespace {

using testing::HasSubstr;

constexpr std::string_view FillKernel = R"(
layout(local_size_x = 8, local_size_y = 8) in;
layout(std430, binding = 0) buffer Cells { vec4 cells[]; };
layout(std430, binding = 1) buffer Diagonal { uint count; uint padding[3]; vec4 items[]; };
layout(rgba8, binding = 0) uniform image2D target;
uniform int width;

void main() {
    ivec2 cell = ivec2(gl_GlobalInvocationID.xy);
    cells[cell.y * width + cell.x] = vec4(cell, 0.0, 1.0);
    imageStore(target, cell, vec4(1.0, 0.0, 0.0, 1.0));
    if (cell.x == cell.y) items[atomicAdd(count, 1u)] = vec4(cell, 0.0, 0.0);
}
)";

// Each copy of a unit quad covers one column of the target.
constexpr std::string_view ColumnsVertex = R"(
layout(location = 0) in vec3 position;
uniform float columns;
void main() { gl_Position = vec4((position.x + float(gl_InstanceID)) / columns * 2.0 - 1.0, position.y * 2.0 - 1.0, 0.0, 1.0); }
)";

constexpr std::string_view TwoTargets = R"(
uniform vec4 first;
layout(location = 0) out vec4 a;
layout(location = 1) out vec4 b;
void main() { a = first; b = vec4(0.25, 2.0, -3.0, 1.0); }
)";

// Shows the second set of texture coordinates as colour.
constexpr std::string_view SecondUv = R"(#pragma vertex common/mesh.vert
in vec2 v_uv2;
out vec4 fragment;
void main() { fragment = vec4(v_uv2, 0.0, 1.0); }
)";

constexpr std::string_view LitByTheFirstLight = R"(#pragma vertex common/mesh.vert
#include "common/scene.glsl"
in vec3 v_position;
out vec4 fragment;
void main() { fragment = vec4(u_lightCount > 0 ? u_lightColor[0].rgb * lightReach(0, v_position) : vec3(0.0), 1.0); }
)";

class Gpu : public AppTest {
protected:
    Gpu() {
        launchEmpty();
        files::createFolder(path("shaders/kernels"));
        write("kernels/Fill.comp", FillKernel);
        write("columns.vert", ColumnsVertex);
        write("columns.frag",
              fmt::format("#pragma vertex {}\nout vec4 fragment;\nvoid main() {{ fragment = vec4(1.0); }}\n",
                          shader("columns.vert")));
        write("two.frag", TwoTargets);
        write("lit.frag", LitByTheFirstLight);
        write("uv2.frag", SecondUv);
    }

    std::string shader(const std::string& name) const { return path("shaders/" + name); }
    void write(const std::string& name, std::string_view text) const { files::writeText(shader(name), text); }

    static int countWhere(const Bitmap& picture, const std::function<bool(Pixel)>& test) {
        return int(std::ranges::count_if(picture.pixels, test));
    }
};

TEST_F(Gpu, TexturesCopyRegionsAndReadBack) {
    Texture canvas({8, 4});
    canvas.fill(White);
    canvas.fill({1, 0, 0, 1}, {2, 1, 3, 2});
    Texture copy({8, 4});
    copy.fill(Black);
    copy.copyFrom(canvas, {2, 1, 3, 2}, {0, 0});
    const Bitmap read = copy.read();
    EXPECT_EQ(read.at(0, 0), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(read.at(2, 1), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(read.at(3, 0), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(canvas.read({4, 2, 2, 2}).at(0, 0), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(canvas.read({4, 2, 2, 2}).at(1, 1), (Pixel{255, 255, 255, 255}));

    Bitmap stripes({4, 1});
    stripes.at(1, 0) = {10, 20, 30, 40};
    canvas.upload(stripes, {4, 3});
    EXPECT_EQ(canvas.read().at(5, 3), (Pixel{10, 20, 30, 40}));
}

TEST_F(Gpu, APassWritesSeveralTargetsOfDifferentFormats) {
    Material material(shader("two.frag"));
    material.set("first", Color{0, 1, 0, 1});
    Texture colour({4, 4}), floats({4, 4}, {.format = Format::Rgba16F});
    colour.fill(Black);
    floats.fill(Transparent);
    gpu::pass(material, {&colour, &floats}, IRect{1, 1, 2, 2});
    EXPECT_EQ(colour.read().at(1, 1), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(colour.read().at(0, 0), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(floats.readFloats()[1 * 4 + 2], Vec4(0.25f, 2, -3, 1));
    EXPECT_EQ(floats.readFloats()[0], Vec4(0));
}

TEST_F(Gpu, KernelsFillBuffersAndImagesAndFeedAnIndirectDraw) {
    ComputeShader kernels(shader("kernels"));
    const auto cells = std::make_shared<Buffer>(16 * 16, sizeof(Vec4));
    const auto diagonal = std::make_shared<Buffer>(16, sizeof(Vec4), Buffer::Kind::Append);
    const TexturePtr image = makeTexture({16, 16}, Black);
    kernels.set("Cells", cells);
    kernels.set("Diagonal", diagonal);
    kernels.set("target", image);
    kernels.set("width", 16);
    kernels.dispatch(kernels.findKernel("Fill"), 2, 2);
    EXPECT_THROW(kernels.findKernel("Missing"), std::runtime_error);

    const std::vector<Vec4> written = cells->read<Vec4>();
    EXPECT_EQ(written[5 * 16 + 3], Vec4(3, 5, 0, 1));
    EXPECT_EQ(countWhere(image->read(), [](Pixel p) { return p == Pixel{255, 0, 0, 255}; }), 256);

    // The counter becomes the instance count of a draw, without a trip through main memory.
    Buffer arguments(5, sizeof(uint32_t));
    const uint32_t words[] = {6, 0, 0, 0, 0};
    arguments.write(bytesOf(words));
    diagonal->copyCounterTo(arguments, sizeof(uint32_t));
    EXPECT_EQ(arguments.read<uint32_t>()[1], 16u);

    Material columns(shader("columns.frag"));
    columns.set("columns", 32);
    Texture strip({32, 1});
    const MeshPtr quad = makeGrid({0, 0, 1, 1});
    {
        const gpu::TargetScope target({&strip});
        gpu::clear(Black);
        gpu::draw(*quad, columns, nullptr, nullptr, {.indirectArguments = &arguments});
    }
    EXPECT_EQ(countWhere(strip.read(), [](Pixel p) { return p.r == 255; }), 16);
    {
        const gpu::TargetScope target({&strip});
        gpu::clear(Black);
        gpu::draw(*quad, columns, nullptr, nullptr, {.count = 5});
    }
    EXPECT_EQ(countWhere(strip.read(), [](Pixel p) { return p.r == 255; }), 5);

    diagonal->resetCounter();
    EXPECT_EQ(diagonal->read<uint32_t>(0, 0).size(), 0u);
}

TEST_F(Gpu, CamerasRenderIntoTexturesWithOrthographicAndPerspectiveViews) {
    const TexturePtr view = makeTexture({64, 64}, Transparent);
    SceneObject& eye = scene().create("eye");
    eye.setLocalPosition({0, 0, -10});
    Camera& camera = eye.add<Camera>();
    camera.target = view;
    SceneObject& square = scene().create("square");
    const MaterialPtr white = makeMaterial("common/unlit.frag");
    white->set("_Color", White);
    square.add<MeshRenderer>(makeGrid({-1, -1, 2, 2}), white);

    const auto litWidth = [&] {
        run("frames 1");
        driver().shot();  // draws the frame
        const Bitmap picture = view->read();
        int width = 0;
        for (int x = 0; x < 64; ++x) width += picture.at(x, 32).r == 255;
        return width;
    };
    // Ten units high over 64 pixels: the square of two units is 12.8 pixels wide.
    EXPECT_NEAR(litWidth(), 12.8, 1);
    camera.orthographic = false;
    camera.fieldOfView = 90;  // at ten units away, twenty units high
    EXPECT_NEAR(litWidth(), 6.4, 1);
    square.setLocalPosition({0, 0, -5});
    EXPECT_NEAR(litWidth(), 12.8, 1);
    camera.cullingMask = maskOf(Layer::Ui);
    EXPECT_EQ(litWidth(), 0);
}

TEST_F(Gpu, AMeshRebuiltAtRunTimeBringsItsSecondTextureCoordinates) {
    const TexturePtr view = makeTexture({8, 8}, Transparent);
    SceneObject& eye = scene().create("eye");
    eye.setLocalPosition({0, 0, -10});
    eye.add<Camera>().target = view;
    MeshRenderer& renderer =
        scene().create("quad").add<MeshRenderer>(makeGrid({-10, -10, 20, 20}), makeMaterial(shader("uv2.frag")));
    const auto withSecondUv = [](Vec2 uv2) {
        std::vector<Vertex> vertices = makeGrid({-10, -10, 20, 20})->vertices();
        for (Vertex& vertex : vertices) vertex.uv2 = uv2;
        return std::make_shared<Mesh>(vertices, makeGrid({-10, -10, 20, 20})->indices());
    };
    renderer.setMesh(withSecondUv({1, 0.5f}));
    run("frames 1");
    driver().shot();
    EXPECT_EQ(view->read().at(4, 4), (Pixel{255, 128, 0, 255}));
    renderer.setMesh(withSecondUv({0, 1}));
    run("frames 1");
    driver().shot();
    EXPECT_EQ(view->read().at(4, 4), (Pixel{0, 255, 0, 255}));
}

TEST_F(Gpu, LightsReachWhatTheyShineOn) {
    const TexturePtr view = makeTexture({16, 16}, Transparent);
    SceneObject& eye = scene().create("eye");
    eye.setLocalPosition({0, 0, -10});
    eye.add<Camera>().target = view;
    scene().create("wall").add<MeshRenderer>(makeGrid({-20, -20, 40, 40}), makeMaterial(shader("lit.frag")));
    SceneObject& lamp = scene().create("lamp");
    Light& light = lamp.add<Light>();
    light.setIntensity(0.5f);
    const auto brightness = [&] {
        run("frames 1");
        driver().shot();
        return view->read().at(8, 8).r;
    };
    EXPECT_NEAR(brightness(), 128, 1);

    light.kind = Light::Kind::Spot;
    lamp.setLocalPosition({0, 0, -5});  // shining along +z at the wall
    light.setIntensity(1);
    EXPECT_EQ(brightness(), 255);
    lamp.setLocalRotation(fromEuler({0, 180, 0}));  // away from it
    EXPECT_EQ(brightness(), 0);
}

TEST_F(Gpu, AShaderThatDoesNotCompileIsReportedWithItsFileAndLine) {
    write("broken.glsl", "// fine\nvec4 broken() { return undefinedThing; }\n");
    write("broken.frag",
          "#include \"" + shader("broken.glsl") + "\"\nout vec4 fragment;\nvoid main() { fragment = broken(); }\n");
    Material material(shader("broken.frag"));
    Texture target({2, 2});
    try {
        gpu::pass(material, {&target});
        FAIL() << "it compiled";
    } catch (const std::runtime_error& failure) {
        EXPECT_THAT(failure.what(), HasSubstr(shader("broken.glsl") + ":2"));
        EXPECT_THAT(failure.what(), HasSubstr("undefinedThing"));
    }
}

TEST_F(Gpu, OpenGlErrorsAreCountedAndLogged) {
    const int before = gpu::errorCount();
    const uint32_t tooMany[] = {1, 2};
    Buffer(1, sizeof(uint32_t)).write(bytesOf(tooMany));  // past its end
    EXPECT_EQ(gpu::errorCount(), before + 1);
    EXPECT_THAT(takeErrors(), testing::ElementsAre(HasSubstr("OpenGL error")));
    forgiveOpenGlErrors(1);
}

}  // namespace
}  // namespace vt

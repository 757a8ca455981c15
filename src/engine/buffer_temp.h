// bufferTemp: the painting controller on the scene object "buffer". A small owner of the engine's pieces: the
// canvas, the layer stack, the brush, the draw queue, the stroke worker and the render paths.
#pragma once

#include "engine/brush.h"
#include "engine/commands.h"
#include "engine/hooks.h"
#include "engine/mapping.h"
#include "engine/settings.h"
#include "engine/stroke_worker.h"
#include "platform/scene/asset_bundle.h"
#include "platform/scene/scene_object.h"

namespace vt {

class bufferTemp : public Component {
public:
    /// Start-up handshake with the material loader.
    enum class Handshake { Idle = 0, Waiting = 1, MaterialsTaken = 2 };

    bufferTemp();
    ~bufferTemp() override;

    // Scene references, set by the scene before the start.
    Ref<SceneObject> m_target;  ///< the canvas object; its tiles show the canvas
    int m_canvasType = 2;
    MaterialPtr m_map_material_a, m_map_material_b, m_map_material_c;
    EngineHooks* hooks = &m_noHooks;

    void onStart() override;
    void onDestroy() override;
    void onPhysicsStep() override;
    /// One physics step of the "Water Color" spreading countdown.
    void spreadingStep();
    /// The canvas input runs the spreading step in its own order, so that an open shortcut panel holds it too.
    bool m_stepsFromInput = false;
    bool isBusy() const override;

    /// Runs one command of the dispatcher's vocabulary.
    void onButton(const std::string& command);
    /// Runs a command's action as the code's own call, not as the user's: no debounce is set and none is waited out.
    void perform(const std::string& command);
    CommandTable& commands() { return m_commands; }
    /// Sends one sample: into the stroke history and the draw queue, starting the worker when idle.
    void sendMessage(DrawCode code, Vec2 screenPoint, float pressure);
    void showText(const std::string& text, const std::string& dlg = "");
    /// Asks the host activity to run its method "test"; the value is not used.
    void OnPen(float);
    /// The text in the status line and on the sliding note panel.
    void showNote(const std::string& text) { showText(text, "noteText_show"); }
    /// Empties the status line; a handler for scene controls, whose arguments it does not need.
    void hideText(const std::string&, const std::string&) { showText(""); }
    const std::string& statusText() const { return m_statusText; }
    std::string getString(std::string_view id) const;

    /// Painting works from the end of the set-up frame.
    bool ready() const { return m_ready; }
    Handshake code = Handshake::Idle;
    int draw_image = 0;   ///< 0 the main canvas; preview canvases take no input
    int mouse_t = 0;      ///< 0 no stroke, 1 a stroke opened by the frame handler, 50 one from host samples
    int m_button_t = 0;   ///< command debounce, frames
    int m_act = 0;        ///< pick mode of the next canvas press: 1 colour, 2 image patch
    int draw_update = 0;  ///< physics steps left of the "Water Color" spreading
    int draw_count = 0;
    int gpu_draw = 0;
    float m_paper_scale = 1;  ///< the live paper scale: 1 on every new canvas
    /// The brush size a size slider at 1 means, from the canvas's size: every new canvas sets it again.
    float m_draw_size = 200;
    /// The interface scale of the corner controls: the screen's width over 700 upright, over 1080 otherwise. The
    /// set-up and every new canvas take it from the screen of the moment.
    float ui_scale = 1;
    /// The light's offset from the device's attitude, and its base angles, degrees.
    Vec3 m_light_pos{0}, m_light_con_pos{46, 59, 0};
    /// The canvas document: empty until it is first saved, and on every new canvas.
    std::string m_filePath;

    Canvas& canvas() { return *m_canvas; }
    LayerStack& layerStack() { return m_layers; }
    Brush& brush() { return m_brush; }
    DrawQueue& queue() { return m_queue; }
    StrokeWorker& worker() { return m_worker; }
    StrokeRenderer& renderer() { return m_renderer; }
    WatercolorParticles& watercolor() { return m_watercolor; }
    SysInfo m_sysInfo;
    const MaterialPtr& paperMaterial() const { return m_paper_mat; }
    CanvasMapping mapping() const { return CanvasMapping(m_target.get(), m_canvas->size()); }

    /// Runs the colour pick or the image-patch pick at a screen point, as the pick mode says.
    void pickAt(Vec2 screenPoint);
    /// Creates a canvas of the size asked for; a size the machine cannot hold is refused and the painting stays.
    bool onSetPaper(IVec2 requested);
    /// The paper material of the canvas type (the metal ground for type 2), shown anew; the paper type becomes 0.
    void onPaperMat();
    /// Blanks every canvas buffer and every layer, which all stay, as does their history; the brush's colour
    /// buffers take the brush colour again, the watercolor records are emptied and the document is forgotten.
    /// The argument is not read: every caller passes 0.
    void onPaperMat_f(int clear_t = 0);
    /// The brush colour of a preview canvas.
    static constexpr Color PreviewBrushColor{0.76f, 0.76f, 0.76f, 1};
    void reDraw();
    /// The screen's size or safe area changed: the display tiles are built again to fit the visible world, the view
    /// returns to its rest, and the relief follows the new tiles.
    void RefreshSceneForScreenMetrics();
    /// The canvas view was panned, zoomed or turned: the paper grain follows the zoom.
    void viewChanged();
    /// How strongly the ground's grain shows at the canvas object's present zoom.
    float config_scale() const;
    /// The interface backdrop shows the canvas as it is now, softened.
    void softenUiBackdrop();
    /// The backdrop, unsoftened, as the start-up shows it first.
    void copyUiBackdrop();
    /// Saves the settings file; a failure says so in the status line.
    bool saveSystemInfo();
    /// Repairs the settings record: non-finite numbers take their defaults, numbers come into their ranges.
    void SanitizeSystemInfo() { m_sysInfo.sanitize(); }
    /// Where canvas files and exports go when the settings name no work folder: the persistent data folder, or on
    /// Windows a "Veltrassin" folder on the first of the drives d:, e:, f: that exists, else on c:. Ends with "/".
    std::string defaultWorkFolder() const;
    /// Loads a brush preset by name ("data:NAME" from the brush bundle, else a preset file).
    bool onLoadDraw(const std::string& name);
    /// Writes the brush as a new preset file; the path, or empty when none could be written.
    std::string saveDraw();
    /// Stores the edited brush as its preset file (a new one for a built-in preset or any path outside the preset
    /// folder) and prepares it again; a preview canvas on screen paints its thumbnail.
    void showImage();
    /// A preview canvas, out of sight, paints the thumbnail of preset `name` with its own brush record. One at a
    /// time: later requests wait in line; a name already waiting is not queued twice.
    void paintPresetThumbnail(const std::string& name);
    /// The preset's side files may be written here: "X" for "X.png" and "XInfo.bytes"; empty when they may not.
    std::string presetSideBase(const std::string& name) const;
    /// The brush record as a preset file holds it: the texture names are those of the prepared textures.
    data_info presetRecord() const;
    /// The text of a preset ("data:NAME" from the brush bundle, else a preset file), or none.
    std::optional<std::string> presetText(const std::string& name) const;
    /// Every preset name: the bundle's, then the files'.
    std::vector<std::string> presetNames() const;
    const std::string& m_drawPath() const { return m_currentPreset; }

    // A preview canvas ("image", "showImage_dlg"): what the main canvas hands over before it starts.
    std::string m_previewDrawInfoJson;  ///< the brush record to paint with; empty: the main canvas's brush
    std::string m_previewSysInfoJson;   ///< the main canvas's settings
    int m_cancelDraw = 0;               ///< 1: paint the stroke again with the brush handed over since
    bool m_previewShown = false;        ///< the preview's canvas is shown on screen while it paints
    bool m_suppressSaveSystemInfo = false;
    const AssetBundlePtr& brushesList() const { return m_brushesList; }

    static AssetBundlePtr LoadSharedBrushesBundle(const Bytes& bytes);
    /// The first open bundle that looks like the brush bundle, or the material bundle; null when none does.
    static AssetBundlePtr FindLoadedBrushesBundle();
    static AssetBundlePtr FindLoadedMapBundle();
    /// An open material bundle, or one opened from `bytes`; `shouldUnload` tells whether it was opened here.
    static AssetBundlePtr LoadTransientMapBundle(const Bytes& bytes, bool& shouldUnload);
    /// Some asset has this file name, without folder or extension, ignoring case.
    static bool AssetBundleHasAssetName(const AssetBundle& bundle, std::string_view assetName);
    // Named application resources: a text asset's bytes; the textures or text assets of a folder; and a texture
    // that is loaded but never handed back.
    static std::optional<Bytes> onLoadText(std::string_view str);
    static std::vector<TexturePtr> onLoadTextues(std::string_view str);
    static TexturePtr onLoadTextue(std::string_view str);
    static std::vector<Bytes> onLoadTexts(std::string_view str);
    static bool LooksLikeMapBundle(const AssetBundle* bundle);
    static bool LooksLikeBrushesBundle(const AssetBundle* bundle);
    void SetSharedBrushesList(const AssetBundlePtr& bundle);
    void ReleaseSharedBrushesList();
    /// Draw messages the stroke worker takes in one rendered frame: fewer on iPhone.
    static int GetMaxDrawMessagesPerFrame();
    /// The side of the material path's box for a wanted side: the smallest power of two above it, from 2 to 1024.
    static int GetLegacyDrawBufferWidth(int value);
    static int sharedBrushesReferences() { return s_sharedBrushesListRefCount; }

private:
    Routine Start1();
    Routine drawImage_f();
    Routine drawImage(int);
    Routine thumbnailQueue();
    /// Softens the interface backdrop two frames later, when the frames in between have shown the change.
    Routine clear();
    /// The camera "uiTarget" renders the canvas into the backdrop buffer; false when there is none to render.
    bool renderUiBackdrop();
    void softenUiBackdropAfterMove();
    /// A preview's drawing pass begins: a blank canvas, and the brush and settings handed over. False when they
    /// cannot be read.
    bool takeHandedOverBrush(const bufferTemp& main);
    /// The thumbnail and the height picture beside the preset, where its side files may be written.
    void writeSideFiles();
    /// The paper material of a preview canvas: while it paints, and after.
    struct PreviewPaper {
        Vec2 uv;
        float grainScale = 0, ambient = 0;
    };
    void setPreviewPaper(const PreviewPaper& values);
    bufferTemp& makePreviewCanvas(const std::string& objectName, const std::string& preset, std::string brushJson);
    void handOver(bufferTemp& preview, const std::string& preset, std::string brushJson) const;
    void readBundles();
    /// The log line that names the platform the bundles were chosen for.
    static void logPlatform();
    void loadColorBlendTable();
    void takeMaterials(const AssetBundle* bundle);
    void setUp();
    /// The screen's width over 700 when it is taller than wide, else over 1080.
    static float interfaceScale();
    /// What the log is told of the machine once the painting shows.
    void logDevice() const;
    void loadSettings();
    void registerCommands();
    void registerLayerCommands();
    void registerBrushCommands();
    void registerCanvasCommands();
    RenderStatePtr CaptureDrawStrokeRenderState();
    void strokeEnded(const ResolvedBrush& brush);
    void setScene(int columns, int rows, int tilesAcross, int tilesDown);
    void buildDisplay();
    void configurePaperMaterial();
    void turnLight();
    TexturePtr preparedTexture(const std::string& folder, const std::string& name, int mode, float rate);
    std::string persistentFolder() const;
    void afterLayerChange();

    EngineHooks m_noHooks;
    std::unique_ptr<Canvas> m_canvas;
    LayerStack m_layers;
    Brush m_brush;
    DrawQueue m_queue;
    StrokeRenderer m_renderer;
    WatercolorParticles m_watercolor;
    StrokeWorker m_worker;
    CommandTable m_commands;
    std::unique_ptr<SettingsFile> m_settingsFile;
    MaterialPtr m_paper_mat;
    AssetBundlePtr m_brushesList;
    bool m_registeredSharedBrushesList = false;
    std::optional<Bytes> dataBytes;
    std::string m_statusText, m_currentPreset;
    std::vector<std::string> m_thumbnailsWanted;
    std::string m_thumbnailPainting;
    bool m_thumbnailQueueRunning = false;
    bool m_ready = false;
    int64_t m_uiBackdropMoveFrame = -1;

    static inline AssetBundlePtr s_sharedBrushesList;
    static inline int s_sharedBrushesListRefCount = 0;
};

}  // namespace vt

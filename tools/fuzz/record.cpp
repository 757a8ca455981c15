// The process record as playback reads it: loaded from its file, then ordered, timed and scaled.
#include "documents/draw_record.h"
#include "fuzz/fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vt;
    const auto record = draw_record::LoadDrawProcessRecordFile(fuzz::asFile("fuzz.drawrecord", data, size));
    draw_record::GetDrawProcessRecordEndTime(record);
    if (!record) return 0;
    for (const DrawRecordStroke* stroke : draw_record::PlaybackOrder(*record)) {
        draw_record::StrokeTime(*stroke);
        for (const DrawRecordPoint& point : stroke->points) {
            draw_record::ScaleRecordCanvasPoint(point, *record, {616, 500});
            draw_record::SafeRecordColor(point.color);
        }
    }
    draw_record::PaletteEventsByTime(*record);
    return 0;
}

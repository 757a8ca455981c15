# The programs look for their data in share/veltrassin, beside or above the executable.
# In the build tree the hand-written folders are links, so an edited shader needs no rebuild.
set(share ${CMAKE_BINARY_DIR}/share/veltrassin)
file(MAKE_DIRECTORY ${share}/baked)
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/shaders ${share}/shaders SYMBOLIC)
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/assets ${share}/assets SYMBOLIC)

install(TARGETS veltrassin DESTINATION bin)
install(DIRECTORY shaders assets ${share}/baked DESTINATION share/veltrassin)

# The demonstration painting, played by F10 and by ./run without a display.
veltrassin_program(veltrassin-bake-demo tools/bake/demonstration_record.cpp documents)
set(demonstration ${share}/baked/DrawRecords/impressionist_landscape_616x500.drawrecord)
add_custom_command(OUTPUT ${demonstration} COMMAND veltrassin-bake-demo ${demonstration} DEPENDS veltrassin-bake-demo
                   COMMENT "Painting the demonstration record")
add_custom_target(demonstration_record ALL DEPENDS ${demonstration})

# Pigment table, brush tips, grains and grounds; the list of files is docs/paint.md.
veltrassin_library(bake_paint tools/bake/paint platform)
target_include_directories(bake_paint PUBLIC tools)
veltrassin_program(veltrassin-bake-paint tools/bake/paint_assets.cpp bake_paint)
set(paint_stamp ${CMAKE_BINARY_DIR}/paint_assets.stamp)  # outside baked/, which is installed whole
add_custom_command(OUTPUT ${paint_stamp} COMMAND veltrassin-bake-paint ${share}/baked
                   COMMAND ${CMAKE_COMMAND} -E touch ${paint_stamp} DEPENDS veltrassin-bake-paint
                   COMMENT "Baking the pigment table, brush tips, grains and grounds")
add_custom_target(paint_assets ALL DEPENDS ${paint_stamp})
# docs/contact_sheet.png: build/veltrassin-contact-sheet build/share/veltrassin/baked docs/contact_sheet.png
veltrassin_program(veltrassin-contact-sheet tools/bake/contact_sheet.cpp bake_paint)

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

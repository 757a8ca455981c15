# The programs look for their data in share/veltrassin, beside or above the executable.
# In the build tree the hand-written folders are links, so an edited shader needs no rebuild.
set(share ${CMAKE_BINARY_DIR}/share/veltrassin)
file(MAKE_DIRECTORY ${share}/baked)
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/shaders ${share}/shaders SYMBOLIC)
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/assets ${share}/assets SYMBOLIC)

install(TARGETS veltrassin DESTINATION bin)
install(DIRECTORY shaders assets ${share}/baked DESTINATION share/veltrassin)

# The programs look for their data in share/veltrassin, beside or above the executable.
# In the build tree the hand-written folders are links, so an edited shader needs no rebuild.
set(share ${CMAKE_BINARY_DIR}/share/veltrassin)
file(MAKE_DIRECTORY ${share}/baked)
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/shaders ${share}/shaders SYMBOLIC)
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/assets ${share}/assets SYMBOLIC)

# Installed, the programs sit in bin/ and their data in share/veltrassin/ beside it, so the folder may be moved whole.
install(TARGETS veltrassin veltrassin-drive DESTINATION bin)
install(DIRECTORY shaders assets ${share}/baked DESTINATION share/veltrassin)
install(FILES packaging/veltrassin.desktop DESTINATION share/applications)
install(FILES assets/veltrassin.svg DESTINATION share/icons/hicolor/scalable/apps)
foreach(side 48 256)
    set(icon ${CMAKE_BINARY_DIR}/icons/${side}/veltrassin.png)
    add_custom_command(OUTPUT ${icon} COMMAND veltrassin-bake icon ${CMAKE_SOURCE_DIR}/assets/veltrassin.svg ${side} ${icon}
                       DEPENDS veltrassin-bake ${CMAKE_SOURCE_DIR}/assets/veltrassin.svg VERBATIM)
    list(APPEND icons ${icon})
    install(FILES ${icon} DESTINATION share/icons/hicolor/${side}x${side}/apps)
endforeach()
add_custom_target(icons ALL DEPENDS ${icons})

# The bundles the application reads as resources: the brush bundle plain, the material bundle enciphered with the
# resource key. Every platform's copy holds the same assets.
set(resources ${share}/baked/resources)
file(MAKE_DIRECTORY ${resources})
file(GLOB brush_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/brushes/*)
file(GLOB material_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/resources/materials/*.mat)
add_custom_command(OUTPUT ${resources}/brushesData0.bytes
    COMMAND ${CMAKE_COMMAND} -E tar cf ${resources}/brushesData0.bytes --format=zip ${brush_assets}
    DEPENDS ${brush_assets} VERBATIM)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/materials.zip
    COMMAND ${CMAKE_COMMAND} -E tar cf ${CMAKE_BINARY_DIR}/materials.zip --format=zip ${material_assets}
    DEPENDS ${material_assets} VERBATIM)
set(bundles ${resources}/brushesData0.bytes)
foreach(index 0 1 2 3)
    add_custom_command(OUTPUT ${resources}/image${index}.bytes
        COMMAND veltrassin-bake cipher ${VELTRASSIN_RESOURCE_KEY} ${CMAKE_BINARY_DIR}/materials.zip ${resources}/image${index}.bytes
        DEPENDS veltrassin-bake ${CMAKE_BINARY_DIR}/materials.zip VERBATIM)
    list(APPEND bundles ${resources}/image${index}.bytes)
    if(NOT index EQUAL 0)
        add_custom_command(OUTPUT ${resources}/brushesData${index}.bytes
            COMMAND ${CMAKE_COMMAND} -E copy ${resources}/brushesData0.bytes ${resources}/brushesData${index}.bytes
            DEPENDS ${resources}/brushesData0.bytes VERBATIM)
        list(APPEND bundles ${resources}/brushesData${index}.bytes)
    endif()
endforeach()
add_custom_command(OUTPUT ${resources}/shape/round.png
    COMMAND veltrassin-bake tips ${resources}/shape
    DEPENDS veltrassin-bake VERBATIM)
list(APPEND bundles ${resources}/shape/round.png)
add_custom_command(OUTPUT ${resources}/pointlist.bytes
    COMMAND veltrassin-bake pointlist ${resources}/pointlist.bytes
    DEPENDS veltrassin-bake VERBATIM)
list(APPEND bundles ${resources}/pointlist.bytes)
add_custom_target(bundles ALL DEPENDS ${bundles})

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

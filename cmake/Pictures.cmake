# The installation's pictures, drawn as SVG under data/pictures and rendered at build time.

add_executable(renderpictures tools/renderpictures.cpp)
target_link_libraries(renderpictures PRIVATE common Qt6::Svg Qt6::Gui)

set(PLX_PICTURE_SOURCES ${CMAKE_SOURCE_DIR}/data/pictures)
set(PLX_PICTURE_DIR ${PLX_INSTALL_TREE}/Pictures)
set(PLX_PICTURE_FILES)

# plx_picture(SOURCE.svg OUTPUT WIDTH HEIGHT): one rendered file in the picture folder.
function(plx_picture svg output width height)
    set(out ${PLX_PICTURE_DIR}/${output})
    add_custom_command(
        OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PLX_PICTURE_DIR}
        COMMAND renderpictures ${PLX_PICTURE_SOURCES}/${svg} ${out} ${width} ${height}
        DEPENDS renderpictures ${PLX_PICTURE_SOURCES}/${svg}
        COMMENT "Rendering ${output}"
        VERBATIM)
    set(PLX_PICTURE_FILES ${PLX_PICTURE_FILES} ${out} PARENT_SCOPE)
endfunction()

# Member pictures: shown in frames of 204 x 296 pixels, rendered at twice that.
plx_picture(column.svg Column.jpg 408 592)
plx_picture(stud.svg Stud.jpg 408 592)
plx_picture(header.svg Header.jpg 408 592)

# Cross sections: one per orientation of the catalogue, for columns and studs and for headers.
set(PLX_CATALOGUE_SQL ${CMAKE_SOURCE_DIR}/data/catalogue.sql)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PLX_CATALOGUE_SQL})
file(STRINGS ${PLX_CATALOGUE_SQL} _plx_orientation_rows REGEX "^INSERT INTO Valid_Orientations")
string(REGEX MATCHALL "'[^']+'" _plx_orientations "${_plx_orientation_rows}")
if(NOT _plx_orientations)
    message(WARNING "No orientations found in ${PLX_CATALOGUE_SQL}: no cross-section pictures")
endif()
foreach(quoted ${_plx_orientations})
    string(REPLACE "'" "" orientation "${quoted}")
    string(TOLOWER "${orientation}" lower)
    # Columns and studs: EDGEOrientation.jpg; headers: HDREDGEOrientation.jpg.
    foreach(prefix "" HDR)
        if(prefix)
            set(svg header-orientation-${lower}.svg)
        else()
            set(svg orientation-${lower}.svg)
        endif()
        if(EXISTS ${PLX_PICTURE_SOURCES}/${svg})
            plx_picture(${svg} ${prefix}${orientation}Orientation.jpg 300 300)
        else()
            message(WARNING "Orientation ${orientation} has no drawing data/pictures/${svg}")
        endif()
    endforeach()
endforeach()

# Start-up window, About box, building-code tab and report.
plx_picture(splash.svg Splash.jpg 678 439)
plx_picture(about.svg About.jpg 160 160)
plx_picture(logo.svg Logo.jpg 200 80)
plx_picture(reportlogo.svg Corvane-KAPRI_348.GIF 348 96)

# The wind dialogs' diagram and the regions of the wind-speed reference window.
plx_picture(ubcdiagram.svg "UBC Diagram.bmp" 600 440)
foreach(map WesternUS EasternUS Alaska WestGulfUS EastGulfUS NorthAtlUS)
    string(TOLOWER ${map} lower)
    plx_picture(${lower}.svg ${map}.jpg 1200 820)
endforeach()

add_custom_target(pictures ALL DEPENDS ${PLX_PICTURE_FILES})
add_dependencies(installation pictures)

# The GIF encoder against pictures with many and with few colours.
add_test(NAME renderpictures_gif
         COMMAND renderpictures --self-test ${CMAKE_CURRENT_BINARY_DIR})
set_tests_properties(renderpictures_gif PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")

# The user guide: HTML pages under data/help, compiled at build time into a Qt help file
# (PxHelp.qch) and the help collection that registers it (PxHelp.qhc). The target is called
# userguide: Makefile generators reserve the name "help".

set(PLX_HELP_SOURCES ${CMAKE_SOURCE_DIR}/data/help)
set(PLX_HELP_DIR ${PLX_INSTALL_TREE}/Help)
set(PLX_HELP_STAGE ${CMAKE_CURRENT_BINARY_DIR}/help)

# qhelpgenerator lives beside moc in Qt's libexec folder (Debian: /usr/lib/qt6/libexec). The
# Qt6::qhelpgenerator target is used when some other part of the build imported it already;
# importing it here would stop the configure step on a machine where its file is missing.
if(TARGET Qt6::qhelpgenerator)
    set(PLX_QHELPGENERATOR $<TARGET_FILE:Qt6::qhelpgenerator>)
else()
    set(_plx_qt_libexec)
    if(TARGET Qt6::moc)
        get_target_property(_plx_moc Qt6::moc LOCATION)
        get_filename_component(_plx_qt_libexec "${_plx_moc}" DIRECTORY)
    endif()
    find_program(PLX_QHELPGENERATOR_PROGRAM NAMES qhelpgenerator qhelpgenerator-qt6
                 HINTS ${_plx_qt_libexec} /usr/lib/qt6/libexec /usr/libexec/qt6)
    set(PLX_QHELPGENERATOR ${PLX_QHELPGENERATOR_PROGRAM})
endif()

if(NOT PLX_QHELPGENERATOR)
    message(WARNING "qhelpgenerator not found: the installation is built without its user guide")
    add_custom_target(userguide)
    add_dependencies(installation userguide)
    return()
endif()

file(GLOB PLX_HELP_PAGES CONFIGURE_DEPENDS ${PLX_HELP_SOURCES}/*.html ${PLX_HELP_SOURCES}/*.css)
set(PLX_HELP_PROJECT ${PLX_HELP_SOURCES}/pxhelp.qhp)
set(PLX_HELP_QCH ${PLX_HELP_DIR}/PxHelp.qch)
set(PLX_HELP_QHC ${PLX_HELP_DIR}/PxHelp.qhc)

# Pictures of the installation that the pages show.
set(PLX_HELP_IMAGES Column.jpg Stud.jpg Header.jpg)
set(PLX_HELP_IMAGE_FILES)
foreach(image ${PLX_HELP_IMAGES})
    list(APPEND PLX_HELP_IMAGE_FILES ${PLX_PICTURE_DIR}/${image})
endforeach()

# The collection registers the help file by path; the copy in the build tree names the file
# being built, and the collection stores it relative to itself, so both can move together.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PLX_HELP_SOURCES}/pxhelp.qhcp)
file(READ ${PLX_HELP_SOURCES}/pxhelp.qhcp _plx_qhcp)
string(REPLACE "<file>PxHelp.qch</file>" "<file>${PLX_HELP_QCH}</file>" _plx_qhcp "${_plx_qhcp}")
file(CONFIGURE OUTPUT ${PLX_HELP_STAGE}/collection/pxhelp.qhcp CONTENT "${_plx_qhcp}" @ONLY)

add_custom_command(
    OUTPUT ${PLX_HELP_QCH}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${PLX_HELP_STAGE}/pages
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PLX_HELP_STAGE}/pages/images ${PLX_HELP_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy ${PLX_HELP_PAGES} ${PLX_HELP_PROJECT}
            ${PLX_HELP_STAGE}/pages
    COMMAND ${CMAKE_COMMAND} -E copy ${PLX_HELP_IMAGE_FILES} ${PLX_HELP_STAGE}/pages/images
    COMMAND ${PLX_QHELPGENERATOR} ${PLX_HELP_STAGE}/pages/pxhelp.qhp -o ${PLX_HELP_QCH}
    DEPENDS ${PLX_HELP_PAGES} ${PLX_HELP_PROJECT} ${PLX_HELP_IMAGE_FILES}
    COMMENT "Compiling the user guide"
    VERBATIM)

add_custom_command(
    OUTPUT ${PLX_HELP_QHC}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${PLX_HELP_QHC}
    COMMAND ${PLX_QHELPGENERATOR} ${PLX_HELP_STAGE}/collection/pxhelp.qhcp -o ${PLX_HELP_QHC}
    DEPENDS ${PLX_HELP_QCH} ${PLX_HELP_STAGE}/collection/pxhelp.qhcp
    COMMENT "Building the user guide's help collection"
    VERBATIM)

add_custom_target(userguide ALL DEPENDS ${PLX_HELP_QCH} ${PLX_HELP_QHC})
# The pages show rendered pictures: render them once, in their own target, first.
add_dependencies(userguide pictures)
add_dependencies(installation userguide)

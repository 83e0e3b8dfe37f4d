# Installation and the Debian package.
#
# Component "Runtime" (what `cmake --install build` lays out under the prefix, by default
# /opt/corvane-pillarix): the programs, the configuration file, the read-only master catalogue,
# pictures, documents, the user guide and the sample designs.
# Component "System" (only with `--component System`, and in the package): what goes outside
# the installation folder: /usr/bin/pillarix, the desktop entry, the design file type, the
# icons, the AppStream metadata, the manual page and the package's documents.
#
#   cd build && cpack -G DEB     ->  corvane-pillarix_VERSION_amd64.deb

set(PLX_PACKAGE corvane-pillarix)
set(PLX_APP_ID com.corvane.Pillarix)
set(PLX_MAINTAINER "Corvane Pillarix maintainers <pillarix@corvane.example>")
# The date of this version's entry in the package's changelog and metadata.
set(PLX_RELEASE_DATE 2026-12-13)
set(PLX_RELEASE_DATE_RFC "Sun, 13 Dec 2026 12:00:00 +0000")
set(PLX_DESKTOP_SOURCES ${CMAKE_SOURCE_DIR}/data/desktop)

if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
    set(CMAKE_INSTALL_PREFIX /opt/corvane-pillarix CACHE PATH "Installation folder" FORCE)
endif()

# ---------------------------------------------------------------- Runtime
# The installed programs resolve their symbols at start, so their symbol tables are read-only.
target_link_options(CrvPlx PRIVATE -Wl,-z,relro,-z,now)
if(TARGET PLXUpdate2009)
    target_link_options(PLXUpdate2009 PRIVATE -Wl,-z,relro,-z,now)
endif()
install(TARGETS CrvPlx RUNTIME DESTINATION . COMPONENT Runtime)
if(TARGET PLXUpdate2009)
    install(TARGETS PLXUpdate2009 RUNTIME DESTINATION . COMPONENT Runtime)
endif()
install(FILES ${CMAKE_BINARY_DIR}/installed/CrvPlx.Ini DESTINATION . COMPONENT Runtime)
install(FILES ${PLX_DB_FILE} DESTINATION BIN COMPONENT Runtime)
install(DIRECTORY ${PLX_INSTALL_TREE}/Pictures ${PLX_INSTALL_TREE}/Docs ${PLX_INSTALL_TREE}/Jobs
                  ${PLX_INSTALL_TREE}/Help
        DESTINATION . COMPONENT Runtime)

# ---------------------------------------------------------------- icons, from the logo
# The logo's emblem alone, as a square drawing; rendered into the hicolor sizes.
set(PLX_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(PLX_ICON_SVG ${PLX_ICON_DIR}/${PLX_APP_ID}.svg)
add_custom_command(
    OUTPUT ${PLX_ICON_SVG}
    COMMAND ${CMAKE_COMMAND} -DLOGO=${CMAKE_SOURCE_DIR}/data/pictures/logo.svg
            -DOUT=${PLX_ICON_SVG} -P ${CMAKE_SOURCE_DIR}/cmake/IconFromLogo.cmake
    DEPENDS ${CMAKE_SOURCE_DIR}/data/pictures/logo.svg ${CMAKE_SOURCE_DIR}/cmake/IconFromLogo.cmake
    COMMENT "Drawing the icon from the logo"
    VERBATIM)
set(PLX_ICON_SIZES 16 22 24 32 48 64 128 256)
set(PLX_ICON_FILES ${PLX_ICON_SVG})
foreach(size ${PLX_ICON_SIZES})
    set(png ${PLX_ICON_DIR}/${size}x${size}/${PLX_APP_ID}.png)
    add_custom_command(
        OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PLX_ICON_DIR}/${size}x${size}
        COMMAND renderpictures ${PLX_ICON_SVG} ${png} ${size} ${size}
        DEPENDS renderpictures ${PLX_ICON_SVG}
        COMMENT "Rendering the ${size} pixel icon"
        VERBATIM)
    list(APPEND PLX_ICON_FILES ${png})
    install(FILES ${png} DESTINATION /usr/share/icons/hicolor/${size}x${size}/apps
            COMPONENT System EXCLUDE_FROM_ALL)
endforeach()
install(FILES ${PLX_ICON_SVG} DESTINATION /usr/share/icons/hicolor/scalable/apps
        COMPONENT System EXCLUDE_FROM_ALL)

# ---------------------------------------------------------------- package documents
set(PLX_DOC_DIR ${CMAKE_BINARY_DIR}/packagedocs)
configure_file(${PLX_DESKTOP_SOURCES}/changelog.in ${PLX_DOC_DIR}/changelog @ONLY)
configure_file(${PLX_DESKTOP_SOURCES}/${PLX_APP_ID}.metainfo.xml.in
               ${PLX_DOC_DIR}/${PLX_APP_ID}.metainfo.xml @ONLY)
find_program(PLX_GZIP gzip REQUIRED)
# Compressed without a name or time in the header, so the package is the same on every build.
foreach(pair "changelog:changelog.gz" "manual:pillarix.1.gz")
    string(REPLACE ":" ";" pair "${pair}")
    list(GET pair 0 kind)
    list(GET pair 1 gz)
    if(kind STREQUAL "changelog")
        set(source ${PLX_DOC_DIR}/changelog)
    else()
        set(source ${PLX_DESKTOP_SOURCES}/pillarix.1)
    endif()
    add_custom_command(
        OUTPUT ${PLX_DOC_DIR}/${gz}
        COMMAND ${PLX_GZIP} -9nc ${source} > ${PLX_DOC_DIR}/${gz}
        DEPENDS ${source}
        COMMENT "Compressing ${gz}")
endforeach()
add_custom_target(desktopfiles ALL DEPENDS ${PLX_ICON_FILES} ${PLX_DOC_DIR}/changelog.gz
                                           ${PLX_DOC_DIR}/pillarix.1.gz)

# ---------------------------------------------------------------- System
install(FILES ${PLX_DESKTOP_SOURCES}/${PLX_APP_ID}.desktop DESTINATION /usr/share/applications
        COMPONENT System EXCLUDE_FROM_ALL)
install(FILES ${PLX_DESKTOP_SOURCES}/${PLX_APP_ID}.mime.xml DESTINATION /usr/share/mime/packages
        RENAME ${PLX_APP_ID}.xml COMPONENT System EXCLUDE_FROM_ALL)
install(FILES ${PLX_DOC_DIR}/${PLX_APP_ID}.metainfo.xml DESTINATION /usr/share/metainfo
        COMPONENT System EXCLUDE_FROM_ALL)
install(FILES ${PLX_DOC_DIR}/pillarix.1.gz DESTINATION /usr/share/man/man1
        COMPONENT System EXCLUDE_FROM_ALL)
install(FILES ${PLX_DESKTOP_SOURCES}/copyright ${PLX_DOC_DIR}/changelog.gz
        DESTINATION /usr/share/doc/${PLX_PACKAGE} COMPONENT System EXCLUDE_FROM_ALL)
install(FILES ${PLX_DESKTOP_SOURCES}/lintian-overrides DESTINATION /usr/share/lintian/overrides
        RENAME ${PLX_PACKAGE} COMPONENT System EXCLUDE_FROM_ALL)
# /usr/bin/pillarix names the program in the installation folder.
install(CODE "
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}/usr/bin\")
    file(CREATE_LINK \"\${CMAKE_INSTALL_PREFIX}/CrvPlx\" \"\$ENV{DESTDIR}/usr/bin/pillarix\" SYMBOLIC)
    " COMPONENT System EXCLUDE_FROM_ALL)

# ---------------------------------------------------------------- the Debian package
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PLX_PACKAGE})
set(CPACK_PACKAGE_VENDOR Corvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${PLX_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "design checks for engineered-wood columns, studs and headers")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Corvane Pillarix checks the framing members of tall walls made of engineered
wood: columns and studs for bending, deflection, shear, slenderness,
compression and combined bending and compression; headers for bi-axial
bending, deflection, shear, bearing length and unbraced length. The wind load
is derived from the chosen building code. Several products and sizes can be
searched for the cheapest passing one; the end connection is tested, reports
are printed or saved as PDF, and load tables give the tallest passing height
of every size.
.
The program is installed in /opt/corvane-pillarix and started as pillarix;
each user works on their own copy of the product catalogue. The same checks
run without a display from the command line (pillarix --check).")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${PLX_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so no library dependency names them: the window's platform plugins and
# the SQLite driver of the help viewer.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6sql6-sqlite")
set(CPACK_STRIP_FILES ON)
# Staged through DESTDIR, so the files outside the installation folder land in the package too.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /opt/corvane-pillarix)
set(CPACK_PACKAGING_INSTALL_PREFIX /opt/corvane-pillarix)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL Runtime System)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

# What `cmake --install` puts on a system, and the Debian package CPack makes of it
# (scripts/package). The metainfo is named by the application id below (varnok.example stands in
# for the maker's domain); the desktop entry and the icon by the program, which is the name the
# editor gives the desktop for its windows.
include(GNUInstallDirs)

set(VNK_APP_ID "example.varnok.CorvaneConfigurator")
set(VNK_PACKAGING_DIR "${PROJECT_SOURCE_DIR}/packaging")

install(TARGETS vnk RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(VNK_BUILD_SHEET)
    # vnk runs it from its own folder for `vnk sheet`.
    install(TARGETS vnk-sheet RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES tools/vnk/vnk.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The file type is the tool's too, so it comes with or without the editor.
install(FILES ${VNK_PACKAGING_DIR}/varnok-corvane-configuration.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
# The built-in icons embedded in both programs are drawn from a licensed symbol library.
install(FILES resources/icons/NOTICE.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/corvane-configurator)

if(VNK_BUILD_EDITOR)
    install(TARGETS corvane-configurator RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${VNK_PACKAGING_DIR}/corvane-configurator.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${VNK_PACKAGING_DIR}/${VNK_APP_ID}.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    set(icons "${CMAKE_INSTALL_DATADIR}/icons/hicolor")
    foreach(size 16 24 32 48 64 128 256)
        install(FILES resources/app-icon/corvane-configurator-${size}.png
                DESTINATION ${icons}/${size}x${size}/apps RENAME corvane-configurator.png)
    endforeach()
    install(FILES resources/app-icon/corvane-configurator.svg DESTINATION ${icons}/scalable/apps)
endif()

set(CPACK_PACKAGE_NAME "corvane-configurator")
set(CPACK_PACKAGE_VENDOR "Varnok")
set(CPACK_PACKAGE_CONTACT "Varnok <support@varnok.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for Varnok Corvane vehicle switch configurations")
set(CPACK_PACKAGE_DESCRIPTION
    "The Corvane Configurator edits the configuration of a Varnok Corvane vehicle switch and\n"
    "power-distribution system (switch modules, outputs, keypad pages and button icons) and\n"
    "saves it as a .vnk file. The vnk command-line tool checks, prints, compares and writes\n"
    "such files, and draws the installer's sheet of a configuration.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY "corvane-configurator")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR "DEB")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://corvane.varnok.example/")
# The libraries come from dpkg-shlibdeps (Debian's Qt GUI library carries the X11 display
# plugin itself, and the editor reads its pictures without Qt's image plugins). What no library
# names comes here: the fonts (the window is laid out for Tahoma, fonts-wine's, and Arial, the
# sheet is set in Liberation Sans) and Qt's Wayland platform plugin, without which the editor
# needs X11.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(depends "")
if(VNK_BUILD_SHEET)
    list(APPEND depends fonts-liberation)
endif()
if(VNK_BUILD_EDITOR)
    list(APPEND depends fonts-wine qt6-wayland)
endif()
list(JOIN depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
include(CPack)

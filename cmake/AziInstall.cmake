# Installation in the freedesktop layout (cmake --install, make install PREFIX=...) and the
# Debian package (make package). Nothing here writes into the system's mime, icon or menu
# caches: the package's triggers (those of shared-mime-info, hicolor-icon-theme,
# desktop-file-utils and man-db) refresh them when the package is installed or removed.
include(GNUInstallDirs)

set(AZI_APP_ID com.quorvane.Azimara)
set(AZI_DIST ${CMAKE_SOURCE_DIR}/dist)
set(AZI_HOMEPAGE_URL "https://www.quorvane.com/azimara"
    CACHE STRING "Home page named in the AppStream metainfo")
set(AZI_SCREENSHOT_URL "${AZI_HOMEPAGE_URL}/screenshots"
    CACHE STRING "Where the README's screenshots (docs/screenshots) are published")
# Fixed sizes of the hicolor icons beside the scalable SVG.
set(AZI_ICON_SIZES 16 22 24 32 48 64 128 256)

# Programs and sample data. The programs find the samples in share/azimara/SampData when
# installed and in SampData beside them in the build folder.
install(TARGETS azimara-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/SampData/ DESTINATION ${CMAKE_INSTALL_DATADIR}/azimara/SampData
        FILES_MATCHING PATTERN "*.azi")

# Manual pages, with the version and the sample folder of the prefix installed to (known only
# when installing: cmake --install --prefix, or /usr in the package) filled in.
set(AZI_MAN_PAGES azimara-cli)
if(TARGET azimara)
  list(APPEND AZI_MAN_PAGES azimara)
endif()
foreach(page ${AZI_MAN_PAGES})
  set(man_page ${CMAKE_BINARY_DIR}/dist/man/${page}.1)
  install(CODE "
    set(PROJECT_VERSION ${PROJECT_VERSION})
    set(AZI_RELEASE_DATE ${AZI_RELEASE_DATE})
    set(AZI_FULL_DATADIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}\")
    configure_file(${AZI_DIST}/man/${page}.1.in ${man_page} @ONLY)")
  install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

# File types: the data file and the desktop, recognised by name and by their first bytes.
install(FILES ${AZI_DIST}/${AZI_APP_ID}.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME ${AZI_APP_ID}.xml)

# Icons: the document icons always, the program's icon with the program.
set(AZI_ICONS
    "mimetypes application-x-azimara-data ${AZI_DIST}/icons/application-x-azimara-data.svg"
    "mimetypes application-x-azimara-desktop ${AZI_DIST}/icons/application-x-azimara-desktop.svg")
if(TARGET azimara)
  list(APPEND AZI_ICONS
       "apps ${AZI_APP_ID} ${CMAKE_SOURCE_DIR}/src/shell/gui/resources/icons/azimara.svg")
endif()
add_executable(azi_render_icons ${AZI_DIST}/RenderIcons.cpp)
target_link_libraries(azi_render_icons PRIVATE Qt6::Gui Qt6::Svg)
set(AZI_ICON_DIR ${CMAKE_BINARY_DIR}/dist/icons)
set(icon_outputs)
foreach(icon ${AZI_ICONS})
  separate_arguments(icon)
  list(GET icon 0 context)
  list(GET icon 1 name)
  list(GET icon 2 svg)
  set(pngs)
  foreach(size ${AZI_ICON_SIZES})
    list(APPEND pngs ${AZI_ICON_DIR}/${size}x${size}/${context}/${name}.png)
  endforeach()
  add_custom_command(
    OUTPUT ${pngs}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:azi_render_icons> ${svg} ${AZI_ICON_DIR} ${context} ${name} ${AZI_ICON_SIZES}
    DEPENDS azi_render_icons ${svg}
    COMMENT "Rendering the ${name} icon"
    VERBATIM)
  list(APPEND icon_outputs ${pngs})
  install(FILES ${svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/${context}
          RENAME ${name}.svg)
endforeach()
add_custom_target(azi_icons ALL DEPENDS ${icon_outputs})
install(DIRECTORY ${AZI_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

# The desktop program: menu entry and AppStream metainfo.
if(TARGET azimara)
  install(TARGETS azimara RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${AZI_DIST}/${AZI_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  configure_file(${AZI_DIST}/${AZI_APP_ID}.metainfo.xml.in
                 ${CMAKE_BINARY_DIR}/dist/${AZI_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/dist/${AZI_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME azimara)
set(CPACK_PACKAGE_VENDOR Quorvane)
set(CPACK_PACKAGE_CONTACT "Quorvane <azimara@quorvane.com>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "statistics and graphs of circular data")
set(CPACK_PACKAGE_DESCRIPTION
    "Azimara is a desktop statistics program for circular data: compass bearings, axial
orientations, times of day, days, months and weeks of the year, compass points and dates.
It computes descriptive circular statistics and one-sample tests, multisample tests and
correlations, and draws rose diagrams, circular histograms and other circular graphs.
azimara-cli runs the same analyses and graphs from the command line.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${AZI_HOMEPAGE_URL})
# Depends from the shared libraries the programs link (dpkg-shlibdeps), plus the Qt
# plugins loaded at run time: the platforms (xcb, wayland, offscreen) and the SVG icons.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, hicolor-icon-theme, desktop-file-utils")
# Installed with DESTDIR and the prefix /usr, so that the install-time steps (the manual
# pages) see the prefix the package installs to, not CPack's staging folder.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES "/build.*/;/\\\\.git/")
include(CPack)

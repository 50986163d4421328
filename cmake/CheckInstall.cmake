# Installs the build into a staging folder (DESTDIR, prefix /usr) and checks the layout: the
# programs, samples, manual pages, file types, icons, menu entry and metainfo are where the
# desktop looks for them; no cache is written by the install; the menu entry and the metainfo
# pass their validators; the installed command-line program runs on an installed sample.
# Run with -DBUILD=<build folder> -DSTAGE=<staging folder> -DGUI=ON|OFF -DVERSION=<version>.
cmake_minimum_required(VERSION 3.25)
set(id com.quorvane.Azimara)
set(sizes 16 22 24 32 48 64 128 256)
set(failures)
macro(fail text)
  list(APPEND failures "${text}")
endmacro()

file(REMOVE_RECURSE ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${STAGE}
                        ${CMAKE_COMMAND} --install ${BUILD} --prefix /usr
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${err}")
endif()
set(root ${STAGE}/usr)

set(present
    bin/azimara-cli
    share/man/man1/azimara-cli.1
    share/mime/packages/${id}.xml
    share/icons/hicolor/scalable/mimetypes/application-x-azimara-data.svg
    share/icons/hicolor/scalable/mimetypes/application-x-azimara-desktop.svg)
foreach(sample Bearings Winds Axial TimesOfDay Ver1Samples)
  list(APPEND present share/azimara/SampData/${sample}.azi)
endforeach()
set(gui_files
    bin/azimara
    share/man/man1/azimara.1
    share/applications/${id}.desktop
    share/metainfo/${id}.metainfo.xml
    share/icons/hicolor/scalable/apps/${id}.svg)
foreach(size ${sizes})
  list(APPEND present share/icons/hicolor/${size}x${size}/mimetypes/application-x-azimara-data.png
       share/icons/hicolor/${size}x${size}/mimetypes/application-x-azimara-desktop.png)
  list(APPEND gui_files share/icons/hicolor/${size}x${size}/apps/${id}.png)
endforeach()
if(GUI)
  list(APPEND present ${gui_files})
  set(absent)
else()
  set(absent ${gui_files})
endif()
foreach(f ${present})
  if(NOT EXISTS ${root}/${f})
    fail("missing: /usr/${f}")
  endif()
endforeach()
foreach(f ${absent})
  if(EXISTS ${root}/${f})
    fail("installed without the desktop program: /usr/${f}")
  endif()
endforeach()

# Everything lies under the prefix, and no cache of the system's databases is written.
file(GLOB_RECURSE all RELATIVE ${STAGE} ${STAGE}/*)
foreach(f ${all})
  if(NOT f MATCHES "^usr/")
    fail("outside the prefix: /${f}")
  elseif(f MATCHES "mime/(mime\\.cache|globs2?|magic|types|subclasses|aliases)$|icon-theme\\.cache$|mimeinfo\\.cache$")
    fail("cache written by the install: /${f}")
  endif()
endforeach()

# Each rendered icon is a PNG of its size (width and height in the IHDR chunk).
foreach(size ${sizes})
  set(png ${root}/share/icons/hicolor/${size}x${size}/mimetypes/application-x-azimara-data.png)
  if(EXISTS ${png})
    file(READ ${png} head LIMIT 24 HEX)
    math(EXPR expected "${size}" OUTPUT_FORMAT HEXADECIMAL)
    string(REPLACE "0x" "" expected ${expected})
    string(LENGTH ${expected} n)
    while(n LESS 8)
      string(PREPEND expected "0")
      math(EXPR n "${n} + 1")
    endwhile()
    if(NOT head MATCHES "^89504e470d0a1a0a0000000d49484452${expected}${expected}$")
      fail("not a ${size}x${size} PNG: ${png}")
    endif()
  endif()
endforeach()

# The manual pages carry the version and the installed sample folder.
set(pages azimara-cli)
if(GUI)
  list(APPEND pages azimara)
endif()
foreach(page ${pages})
  set(man ${root}/share/man/man1/${page}.1)
  if(EXISTS ${man})
    file(READ ${man} text)
    if(text MATCHES "@[A-Z_]+@")
      fail("${page}.1 keeps a placeholder: ${CMAKE_MATCH_0}")
    endif()
    string(FIND "${text}" "\"Azimara ${VERSION}\"" at_version)
    string(FIND "${text}" "/usr/share/azimara/SampData/" at_samples)
    if(at_version LESS 0 OR at_samples LESS 0)
      fail("${page}.1 does not name version ${VERSION} and /usr/share/azimara/SampData/")
    endif()
  endif()
endforeach()

# The menu entry opens the two file types the mime package declares.
file(READ ${root}/share/mime/packages/${id}.xml mime)
foreach(type application/x-azimara-data application/x-azimara-desktop)
  if(NOT mime MATCHES "<mime-type type=\"${type}\">")
    fail("${id}.xml does not declare ${type}")
  endif()
endforeach()
if(GUI AND EXISTS ${root}/share/applications/${id}.desktop)
  file(STRINGS ${root}/share/applications/${id}.desktop mime_line REGEX "^MimeType=")
  if(NOT mime_line STREQUAL "MimeType=application/x-azimara-data\;application/x-azimara-desktop\;")
    fail("the menu entry's MimeType line is '${mime_line}'")
  endif()
endif()

function(run_tool name)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    set(failures ${failures} "${name} failed (${rc}):\n${out}" PARENT_SCOPE)
  endif()
endfunction()

if(GUI)
  find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
  find_program(APPSTREAMCLI appstreamcli REQUIRED)
  run_tool(desktop-file-validate ${DESKTOP_FILE_VALIDATE} ${root}/share/applications/${id}.desktop)
  run_tool(appstreamcli ${APPSTREAMCLI} validate --no-net ${root}/share/metainfo/${id}.metainfo.xml)
endif()
# The mime database compiler accepts the package (on a copy: the stage stays cache-free).
find_program(UPDATE_MIME_DATABASE update-mime-database)
if(UPDATE_MIME_DATABASE)
  set(mime_copy ${STAGE}-mime/mime)
  file(REMOVE_RECURSE ${STAGE}-mime)
  file(MAKE_DIRECTORY ${mime_copy}/packages)
  file(COPY ${root}/share/mime/packages/${id}.xml DESTINATION ${mime_copy}/packages)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_DIRS=${STAGE}-mime
                          ${UPDATE_MIME_DATABASE} ${mime_copy}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0 OR NOT out STREQUAL "")
    fail("update-mime-database does not accept ${id}.xml (${rc}):\n${out}")
  endif()
  file(REMOVE_RECURSE ${STAGE}-mime)
endif()

# The installed command-line program runs from the stage on an installed sample.
execute_process(COMMAND ${root}/bin/azimara-cli --version OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "azimara-cli ${VERSION}\n")
  fail("installed azimara-cli --version printed '${out}' (${rc})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                        ${root}/bin/azimara-cli --settings ${STAGE}-settings.ini info
                        ${root}/share/azimara/SampData/Bearings.azi
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
file(REMOVE ${STAGE}-settings.ini)
if(NOT rc EQUAL 0 OR NOT out MATCHES "3 variables and 40 observations")
  fail("installed azimara-cli info on the installed Bearings.azi (${rc}):\n${out}${err}")
endif()

if(failures)
  string(REPLACE ";" "\n" failures "${failures}")
  message(FATAL_ERROR "Installed layout:\n${failures}")
endif()
message(STATUS "Installed layout under ${STAGE}: ${GUI} desktop program, all checks passed")

# Installation: `cmake --install build --prefix P` lays the program out as
#   P/lib/veltrane/        the program folder: the executables, the modules the
#                          program loads on first use, data files, help
#   P/bin/veltrane, P/bin/veltrane-cli   links into the program folder
#   P/share/...            desktop entry, metainfo, MIME types, icons, copyright
# The program finds everything beside its own executable, so the folder stays
# whole and can be updated in place where the user may write to it
# (--prefix ~/.local); under a system prefix the preferences go to the user's
# config folder instead.

set(VELTRANE_APP_ID org.example.veltrane.Veltrane)
set(VELTRANE_PROGRAM_DIR lib/veltrane)
set(VELTRANE_DESKTOP ${CMAKE_SOURCE_DIR}/desktop)
set(VELTRANE_ICON_SIZES 16 22 24 32 48 64 128 256)

install(TARGETS veltrane-cli RUNTIME DESTINATION ${VELTRANE_PROGRAM_DIR})
foreach(program veltrane Updater)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${VELTRANE_PROGRAM_DIR})
  endif()
endforeach()
# The modules the program loads on first use sit beside it.
foreach(module veltrane-charts veltrane-network)
  if(TARGET ${module})
    install(TARGETS ${module} LIBRARY DESTINATION ${VELTRANE_PROGRAM_DIR}
            PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()
endforeach()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${VELTRANE_PROGRAM_DIR})

# The installed version, which the Updater reads and rewrites, with the update
# sequence of this release: a fresh installation refuses older descriptions
# from the start.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/install/install.cohini
     CONTENT "[Uninstall]\nDisplayVersion=${PROJECT_VERSION}\nUpdate Sequence=${VELTRANE_RELEASE_SEQUENCE}\n" @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/install/install.cohini DESTINATION ${VELTRANE_PROGRAM_DIR})

# The launchers are relative links, so a copied or moved prefix keeps working;
# the desktop entry names the launcher by its full path, for desktops whose
# PATH lacks the prefix's bin (often the case for ~/.local/bin).
foreach(program veltrane veltrane-cli)
  if(NOT TARGET ${program})
    continue()
  endif()
  install(CODE "
    set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/${program}\")
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
    file(REMOVE \"\${link}\")
    file(CREATE_LINK \"../${VELTRANE_PROGRAM_DIR}/${program}\" \"\${link}\" SYMBOLIC)
    message(STATUS \"Installing: \${link}\")")
endforeach()

if(NOT TARGET veltrane)
  return()
endif()

install(CODE "
  set(VELTRANE_LAUNCHER \"\${CMAKE_INSTALL_PREFIX}/bin/veltrane\")
  if(DEFINED ENV{VELTRANE_RELOCATABLE})
    set(VELTRANE_LAUNCHER veltrane)
  endif()
  configure_file(\"${VELTRANE_DESKTOP}/${VELTRANE_APP_ID}.desktop.in\"
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications/${VELTRANE_APP_ID}.desktop\" @ONLY)
  message(STATUS \"Installing: \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications/${VELTRANE_APP_ID}.desktop\")")

configure_file(${VELTRANE_DESKTOP}/${VELTRANE_APP_ID}.metainfo.xml ${CMAKE_BINARY_DIR}/install/${VELTRANE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/install/${VELTRANE_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${VELTRANE_DESKTOP}/veltrane-mime.xml DESTINATION share/mime/packages RENAME ${VELTRANE_APP_ID}.xml)

# Icons: drawn from their SVG sources at every size by rsvg-convert.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(icon_outputs)
foreach(icon veltrane comparison powers)
  if(icon STREQUAL "veltrane")
    set(name ${VELTRANE_APP_ID})
    set(context apps)
  else()
    set(name application-x-veltrane-${icon})
    set(context mimetypes)
  endif()
  set(source ${VELTRANE_DESKTOP}/icons/${icon}.svg)
  foreach(size ${VELTRANE_ICON_SIZES})
    set(png ${CMAKE_BINARY_DIR}/install/icons/${size}x${size}/${context}/${name}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/install/icons/${size}x${size}/${context}
      COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${source}
      DEPENDS ${source} VERBATIM)
    list(APPEND icon_outputs ${png})
    install(FILES ${png} DESTINATION share/icons/hicolor/${size}x${size}/${context})
  endforeach()
  install(FILES ${source} DESTINATION share/icons/hicolor/scalable/${context} RENAME ${name}.svg)
endforeach()
add_custom_target(veltrane_icons ALL DEPENDS ${icon_outputs})

# Debian wants a copyright file and a compressed changelog in the package's
# documentation folder, and manual pages; a plain install carries them too.
configure_file(${VELTRANE_DESKTOP}/changelog.in ${CMAKE_BINARY_DIR}/install/changelog @ONLY)
set(changelog_gz ${CMAKE_BINARY_DIR}/install/changelog.gz)
add_custom_command(OUTPUT ${changelog_gz}
  COMMAND gzip -9 -n -c ${CMAKE_BINARY_DIR}/install/changelog > ${changelog_gz}
  DEPENDS ${CMAKE_BINARY_DIR}/install/changelog)
set(manuals)
foreach(page veltrane veltrane-cli)
  set(manual ${CMAKE_BINARY_DIR}/install/${page}.1.gz)
  add_custom_command(OUTPUT ${manual}
    COMMAND gzip -9 -n -c ${VELTRANE_DESKTOP}/${page}.1 > ${manual}
    DEPENDS ${VELTRANE_DESKTOP}/${page}.1)
  list(APPEND manuals ${manual})
endforeach()
install(FILES ${manuals} DESTINATION share/man/man1)
add_custom_target(veltrane_changelog ALL DEPENDS ${changelog_gz} ${manuals})
install(FILES ${VELTRANE_DESKTOP}/copyright ${changelog_gz} DESTINATION share/doc/veltrane)

# A plain install refreshes the desktop's caches under its prefix, so the menu
# entry, the file types and their icons work at once. Packages leave that to
# the package manager (DESTDIR set).
install(CODE "
  if(\"\$ENV{DESTDIR}\" STREQUAL \"\" AND NOT DEFINED ENV{VELTRANE_RELOCATABLE})
    set(share \"\${CMAKE_INSTALL_PREFIX}/share\")
    find_program(update_mime update-mime-database)
    find_program(update_desktop update-desktop-database)
    find_program(update_icons gtk-update-icon-cache)
    if(update_mime)
      execute_process(COMMAND \${update_mime} \"\${share}/mime\")
    endif()
    if(update_desktop)
      execute_process(COMMAND \${update_desktop} -q \"\${share}/applications\")
    endif()
    if(update_icons AND EXISTS \"\${share}/icons/hicolor/index.theme\")
      execute_process(COMMAND \${update_icons} -q -t \"\${share}/icons/hicolor\")
    endif()
  endif()")

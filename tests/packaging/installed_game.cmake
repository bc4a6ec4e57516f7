# Installs the built game into PREFIX and checks what a desktop and a player find there.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()
foreach(f games/hurryhome share/applications/io.hurryhome.HurryHome.desktop
          share/metainfo/io.hurryhome.HurryHome.metainfo.xml
          share/icons/hicolor/48x48/apps/io.hurryhome.HurryHome.png
          share/icons/hicolor/512x512/apps/io.hurryhome.HurryHome.png
          share/man/man6/hurryhome.6.gz share/hurryhome/assets/strings/en.json
          share/hurryhome/assets/strings/ru.json share/hurryhome/screenshots/home.png
          share/hurryhome/screenshots/rope.png)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
# The installed game reads the installed assets, not the source tree it was built from.
execute_process(COMMAND ${PREFIX}/games/hurryhome --version OUTPUT_VARIABLE out RESULT_VARIABLE rc
                WORKING_DIRECTORY ${PREFIX})
if(NOT rc EQUAL 0 OR NOT out MATCHES "assets: ${PREFIX}/share/hurryhome/assets")
  message(FATAL_ERROR "the installed game does not use its installed assets:\n${out}")
endif()
execute_process(COMMAND ${PREFIX}/games/hurryhome --check-levels RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err WORKING_DIRECTORY ${PREFIX})
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed game's level check failed:\n${out}${err}")
endif()
# The manual page is the game's --help: every option, the version filled in.
execute_process(COMMAND gzip -dc ${PREFIX}/share/man/man6/hurryhome.6.gz OUTPUT_VARIABLE page RESULT_VARIABLE rc)
foreach(needle "\\-\\-analytics\\-report" "\\-\\-render\\-levels" "\\-\\-language" "\\-\\-headless" "Hurry Home ${VERSION}")
  string(FIND "${page}" "${needle}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the manual page lacks ${needle}")
  endif()
endforeach()
string(FIND "${page}" "@" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "the manual page has an unfilled @ placeholder")
endif()

# The browser build of railhold: railhold.js and railhold.wasm, the assets and the font packed
# into railhold.data, and the page that starts them (app/web/railhold.html), all in one folder.
set_target_properties(railhold PROPERTIES SUFFIX ".js")
target_link_options(railhold PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sMIN_WEBGL_VERSION=2
  -sMAX_WEBGL_VERSION=2
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  # The page mounts the save folder and reads it back from IndexedDB before it calls main.
  -sINVOKE_RUN=0
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','callMain']"
  # SDL opens the audio device through these; without them opening it fails.
  # (read from a file: a dollar sign does not survive the build tool and the shell)
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_SOURCE_DIR}/web/library-functions.json"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${RH_FONT_FILE}@/fonts/DejaVuSans-Bold.ttf")
add_custom_command(OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/railhold.html"
  COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_CURRENT_SOURCE_DIR}/web/railhold.html" "${CMAKE_CURRENT_BINARY_DIR}/railhold.html"
  DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/web/railhold.html")
add_custom_target(railhold_page DEPENDS "${CMAKE_CURRENT_BINARY_DIR}/railhold.html")
add_dependencies(railhold railhold_page)

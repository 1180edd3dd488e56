# The WebAssembly build's libraries: static wasm32 builds made by scripts/web-libraries into
# RH_WEB_PREFIX, under the target names cmake/Dependencies.cmake gives the native ones. The web
# build has no tests or benchmarks, so GTest and benchmark are not needed; GL is the browser's
# WebGL 2 through emscripten, so libepoxy is not either.
set(RH_WEB_PREFIX "" CACHE PATH "Where scripts/web-libraries installed the wasm32 libraries")
if(NOT EXISTS "${RH_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "RH_WEB_PREFIX (${RH_WEB_PREFIX}) holds no libraries: run scripts/web-libraries")
endif()

# rh_web_library(TARGET INCLUDE_SUBDIRS... LIBS a...): an imported target of static libraries.
function(rh_web_library target)
  cmake_parse_arguments(L "" "" "INCLUDES;LIBS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(includes "${RH_WEB_PREFIX}/include")
  foreach(sub ${L_INCLUDES})
    list(APPEND includes "${RH_WEB_PREFIX}/include/${sub}")
  endforeach()
  set(libs "")
  foreach(lib ${L_LIBS})
    if(NOT EXISTS "${RH_WEB_PREFIX}/lib/${lib}")
      message(FATAL_ERROR "${RH_WEB_PREFIX}/lib/${lib} is missing: run scripts/web-libraries")
    endif()
    list(APPEND libs "${RH_WEB_PREFIX}/lib/${lib}")
  endforeach()
  # Searched before emscripten's own SDL headers, which -isystem would not be.
  set_target_properties(${target} PROPERTIES IMPORTED_NO_SYSTEM TRUE INTERFACE_INCLUDE_DIRECTORIES "${includes}"
                                             INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

rh_web_library(SQLite::SQLite3 LIBS libsqlite3.a)
rh_web_library(nlohmann_json::nlohmann_json)
rh_web_library(glm::glm)
rh_web_library(CLI11::CLI11)
rh_web_library(fmt::fmt LIBS libfmt.a)
rh_web_library(PNG::PNG LIBS libpng16.a libz.a)
rh_web_library(Freetype::Freetype INCLUDES freetype2 LIBS libfreetype.a libz.a)
# By path: emcc reads -lSDL2 and -lSDL2_mixer as its own ports, which cannot be downloaded.
rh_web_library(SDL2::SDL2 INCLUDES SDL2 LIBS libSDL2.a)
rh_web_library(PkgConfig::SDL2_MIXER INCLUDES SDL2 LIBS libSDL2_mixer.a libSDL2.a)
rh_web_library(PkgConfig::BULLET INCLUDES bullet LIBS libBulletDynamics.a libBulletCollision.a libLinearMath.a)
rh_web_library(PkgConfig::EPOXY)
rh_web_library(recast_detour INCLUDES recastnavigation LIBS libDetourCrowd.a libDetour.a libRecast.a)

# The game's errors are exceptions (bad data, a save that cannot be used): WebAssembly's own.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

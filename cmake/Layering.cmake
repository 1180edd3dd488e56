# The layering check (docs/ARCHITECTURE.md, "The layering check"), run once every module is
# declared. A module declares the modules whose headers it includes: those it links in DEPS
# (with everything they link in turn), and in USES those it only includes (two game modules that
# include each other cannot link each other: object libraries may not form a cycle). Including a
# module that neither names, or including anything of game/ from engine/, fails the configure,
# naming the file, the header and the declaration to add. Folders without a target (header-only
# ones such as game/pools) need no declaration.
function(rh_check_layering)
  get_property(modules GLOBAL PROPERTY RH_MODULES)
  set(errors "")
  foreach(module ${modules})
    get_property(dir GLOBAL PROPERTY RH_MODULE_DIR_${module})
    get_property(uses GLOBAL PROPERTY RH_MODULE_USES_${module})
    get_target_property(deps ${module} LINK_LIBRARIES)
    if(NOT deps)
      set(deps "")
    endif()
    rh_module_closure(declared ${deps})
    list(APPEND declared ${uses})
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${dir})
    set(reported "")
    file(GLOB files ${dir}/*.cpp ${dir}/*.h)
    foreach(file ${files})
      file(RELATIVE_PATH where ${PROJECT_SOURCE_DIR} ${file})
      file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"(engine|game)/[A-Za-z0-9_]+/")
      foreach(line ${includes})
        string(REGEX MATCH "\"((engine|game)/([A-Za-z0-9_]+)/[^\"]*)\"" _ "${line}")
        set(header ${CMAKE_MATCH_1})
        set(layer ${CMAKE_MATCH_2})
        set(used ${CMAKE_MATCH_2}_${CMAKE_MATCH_3})
        if(module MATCHES "^engine_" AND layer STREQUAL "game")
          string(APPEND errors "\n  ${where} includes ${header}: engine/ never includes game/; move what "
                               "the engine needs into the engine")
        elseif(TARGET ${used} AND NOT used STREQUAL module AND NOT used IN_LIST declared
               AND NOT used IN_LIST reported)
          list(APPEND reported ${used})
          string(APPEND errors "\n  ${where} includes ${header}, but ${module} does not declare ${used}: add "
                               "${used} to DEPS of rh_module(${module} ...) in ${folder}/CMakeLists.txt (to "
                               "USES if ${used} includes ${module} too)")
        endif()
      endforeach()
    endforeach()
  endforeach()
  if(errors)
    message(FATAL_ERROR "Layering check failed (docs/ARCHITECTURE.md, \"The layering check\"):${errors}")
  endif()
endfunction()

# The layering check (docs/ARCHITECTURE.md, "The layering check"), run once every module is
# declared. A module declares the modules whose headers it includes: those it links in DEPS
# (with everything they link in turn), and in USES those it only includes because they include it
# too (object libraries may not form a link cycle). The configure fails, naming the file, the
# header and the fix, when
#   - a module includes a module it does not declare;
#   - a file of engine/ includes anything of game/;
#   - a game module includes a game module that comes after it in RH_GAME_MODULE_ORDER (or one
#     missing from that list);
#   - a module declares USES of a module that includes nothing of it;
#   - a file of game/ includes a library header (anything in <...> but the standard library).
# Header-only folders without a target need no declaration.

# System headers game code may include besides the C++ standard library's.
set(RH_GAME_SYSTEM_HEADERS unistd.h)

function(rh_check_layering)
  get_property(modules GLOBAL PROPERTY RH_MODULES)
  get_property(order GLOBAL PROPERTY RH_GAME_MODULE_ORDER)
  set(errors "")
  # First pass: what each module includes, file by file.
  foreach(module ${modules})
    get_property(dir GLOBAL PROPERTY RH_MODULE_DIR_${module})
    set(used_${module} "")
    set(lines_${module} "")
    file(GLOB files ${dir}/*.cpp ${dir}/*.h)
    foreach(file ${files})
      file(RELATIVE_PATH where ${PROJECT_SOURCE_DIR} ${file})
      file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
      foreach(line ${includes})
        if(line MATCHES "\"((engine|game)/([A-Za-z0-9_]+)/[^\"]*)\"")
          set(used ${CMAKE_MATCH_2}_${CMAKE_MATCH_3})
          if(NOT used STREQUAL module)
            list(APPEND used_${module} ${used})
            list(APPEND lines_${module} "${where}|${CMAKE_MATCH_1}|${used}")
          endif()
        elseif(module MATCHES "^game_" AND line MATCHES "<([^>]*)>")
          set(header ${CMAKE_MATCH_1})
          if(header MATCHES "[./]" AND NOT header IN_LIST RH_GAME_SYSTEM_HEADERS)
            string(APPEND errors "\n  ${where} includes <${header}>: game code includes engine headers only; reach "
                                 "the library through the engine")
          endif()
        endif()
      endforeach()
    endforeach()
  endforeach()

  foreach(module ${modules})
    get_property(dir GLOBAL PROPERTY RH_MODULE_DIR_${module})
    get_property(uses GLOBAL PROPERTY RH_MODULE_USES_${module})
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${dir})
    get_target_property(deps ${module} LINK_LIBRARIES)
    if(NOT deps)
      set(deps "")
    endif()
    rh_module_closure(declared ${deps})
    list(APPEND declared ${uses})
    list(FIND order ${module} rank)
    if(module MATCHES "^game_" AND rank EQUAL -1)
      string(APPEND errors "\n  ${module} is not in RH_GAME_MODULE_ORDER: add it to the list in game/CMakeLists.txt, "
                           "after every game module it includes")
    endif()
    foreach(other ${uses})
      if(NOT module IN_LIST used_${other})
        string(APPEND errors "\n  ${module} declares USES ${other}, but ${other} includes nothing of ${module}: "
                             "move ${other} to DEPS of rh_module(${module} ...) in ${folder}/CMakeLists.txt")
      endif()
    endforeach()
    set(reported "")
    foreach(entry ${lines_${module}})
      string(REPLACE "|" ";" entry "${entry}")
      list(GET entry 0 where)
      list(GET entry 1 header)
      list(GET entry 2 used)
      list(FIND order ${used} usedRank)
      if(module MATCHES "^engine_" AND used MATCHES "^game_")
        string(APPEND errors "\n  ${where} includes ${header}: engine/ never includes game/; move what "
                             "the engine needs into the engine")
      elseif(module MATCHES "^game_" AND used MATCHES "^game_" AND TARGET ${used} AND NOT rank EQUAL -1
             AND (usedRank EQUAL -1 OR usedRank GREATER rank))
        string(APPEND errors "\n  ${where} includes ${header}, but ${used} comes after ${module} in "
                             "RH_GAME_MODULE_ORDER (game/CMakeLists.txt): move what both need down to a module "
                             "before ${module}")
      elseif(TARGET ${used} AND NOT used IN_LIST declared AND NOT used IN_LIST reported)
        list(APPEND reported ${used})
        string(APPEND errors "\n  ${where} includes ${header}, but ${module} does not declare ${used}: add "
                             "${used} to DEPS of rh_module(${module} ...) in ${folder}/CMakeLists.txt")
      endif()
    endforeach()
  endforeach()
  if(errors)
    message(FATAL_ERROR "Layering check failed (docs/ARCHITECTURE.md, \"The layering check\"):${errors}")
  endif()
endfunction()

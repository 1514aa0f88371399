# Switches that only test builds may have. The kit that ships has neither, so whether a build has
# them is settled at every configure: by a value given with -D at that configure, else by the value
# last given for the same build type, else by the build type (on except in the release types). A
# value is never carried from one build type into another, so a folder first configured for Debug
# cannot turn into a Release build that still holds a test switch.
#   ov_settle_test_switch(<name> <description>)   sets <name> to ON or OFF for this configure
function(ov_settle_test_switch name description)
  if(CMAKE_BUILD_TYPE MATCHES "^(Release|MinSizeRel|RelWithDebInfo)$")
    set(default OFF)
  else()
    set(default ON)
  endif()
  set(kept "OV_KEPT_${name}")
  if(DEFINED CACHE{${name}})
    # Given now: the entry is taken out again below, so it is there only when given.
    if(${name})
      set(value ON)
    else()
      set(value OFF)
    endif()
    set(${kept} "${CMAKE_BUILD_TYPE}:${value}" CACHE INTERNAL "${description}, as last given")
    unset(${name} CACHE)
  elseif(DEFINED CACHE{${kept}} AND "$CACHE{${kept}}" MATCHES "^(.*):(ON|OFF)$"
         AND CMAKE_MATCH_1 STREQUAL CMAKE_BUILD_TYPE)
    set(value ${CMAKE_MATCH_2})
  else()
    if(DEFINED CACHE{${kept}})
      message(STATUS "${name} was given for another build type; this ${CMAKE_BUILD_TYPE} build takes its own default")
      unset(${kept} CACHE)
    endif()
    set(value ${default})
  endif()
  if(value AND NOT default)
    message(STATUS "${name} is on: a test build, not the kit that ships")
  endif()
  set(${name} ${value} PARENT_SCOPE)
endfunction()

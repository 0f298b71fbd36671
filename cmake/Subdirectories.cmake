# SPDX-License-Identifier: MIT
# Adds every immediate subfolder of the current folder that has a CMakeLists.txt,
# so that test and benchmark folders can be added side by side without editing
# a shared list.
function(morvane_add_child_folders)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# nimbel_link_every_target(LIBRARY): links the interface LIBRARY into every target built from this
# tree's sources, so a new target gets it without asking. Called once all folders have been added.
# Folders outside the tree (GoogleTest's sources) are left as their makers built them.
function(nimbel_link_every_target library)
  nimbel_link_in_folder(${CMAKE_SOURCE_DIR} ${library})
endfunction()

function(nimbel_link_in_folder folder library)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      target_link_libraries(${target} PRIVATE ${library})
    endif()
  endforeach()
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    cmake_path(IS_PREFIX CMAKE_SOURCE_DIR ${subfolder} NORMALIZE inTree)
    if(inTree)
      nimbel_link_in_folder(${subfolder} ${library})
    endif()
  endforeach()
endfunction()

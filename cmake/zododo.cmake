# Each subsystem folder builds two libraries: its logic (queries, rules, files; Qt Core, Sql and
# at most Gui for pictures and painting) from the folder itself, and its windows from the
# folder's ui/ subfolder on top of it. A logic library never links Widgets, so a widget include
# in logic fails to build.

set(ZODODO_LOGIC_LIBRARIES "" CACHE INTERNAL "")
set(ZODODO_WINDOW_LIBRARIES "" CACHE INTERNAL "")

function(_zododo_add_library name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
                                   ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  list(FILTER srcs EXCLUDE REGEX "_test\\.cpp$|/main\\.cpp$")
  if(NOT srcs MATCHES "\\.cpp")
    # A subsystem whose first files have not come yet.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# The logic library of a folder: every .cpp beside the CMakeLists except the tests.
function(zododo_library name)
  _zododo_add_library(${name} ${ARGN})
  set(ZODODO_LOGIC_LIBRARIES ${ZODODO_LOGIC_LIBRARIES} ${name} CACHE INTERNAL "")
endfunction()

# The window library of a ui/ folder.
function(zododo_window_library name)
  _zododo_add_library(${name} ${ARGN})
  set(ZODODO_WINDOW_LIBRARIES ${ZODODO_WINDOW_LIBRARIES} ${name} CACHE INTERNAL "")
endfunction()

# The tests of one folder: every *_test.cpp becomes part of one test program. Logic tests run
# under a QCoreApplication; PAINTING tests (fonts, pictures) under a QGuiApplication and WINDOWS
# tests under a QApplication, both on the offscreen platform.
function(zododo_tests name)
  cmake_parse_arguments(ARG "WINDOWS;PAINTING" "" "LIBS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(NOT tests)
    return()
  endif()
  add_executable(${name} ${tests})
  if(ARG_WINDOWS)
    set(main zododo_testmain_ui)
  elseif(ARG_PAINTING)
    set(main zododo_testmain_gui)
  else()
    set(main zododo_testmain_core)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} ${main} GTest::gtest GTest::gmock)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES TIMEOUT 300)
endfunction()

# Every library a target links, directly or through others.
function(_zododo_link_closure target out)
  set(seen "")
  set(todo ${target})
  while(todo)
    list(POP_FRONT todo t)
    if(NOT TARGET ${t} OR t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(type ${t} TYPE)
    get_target_property(libs ${t} INTERFACE_LINK_LIBRARIES)
    if(libs)
      list(APPEND todo ${libs})
    endif()
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(libs ${t} LINK_LIBRARIES)
      if(libs)
        list(APPEND todo ${libs})
      endif()
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Fails the configuration when a logic library reaches Qt Widgets or a window library.
function(zododo_check_split)
  foreach(lib ${ZODODO_LOGIC_LIBRARIES})
    _zododo_link_closure(${lib} closure)
    foreach(bad Qt6::Widgets Qt6::PrintSupport Qt6::Charts ${ZODODO_WINDOW_LIBRARIES})
      if(bad IN_LIST closure)
        message(FATAL_ERROR "The logic library ${lib} links ${bad}: logic must not depend on windows.")
      endif()
    endforeach()
  endforeach()
endfunction()

# One static library per subsystem folder. Sources are found by glob so that a new file needs no
# edit here; files under a forms/ folder go into a separate "<name>_forms" target that may link
# Qt Widgets, while the logic target links Qt Core and Qt Sql only.
#
#   trelvada_subsistema(<name> <folder> DEPENDE <targets...> [FORMS_DEPENDE <targets...>] [LIBS <libs...>])
function(trelvada_subsistema nombre carpeta)
  cmake_parse_arguments(S "" "" "DEPENDE;FORMS_DEPENDE;LIBS" ${ARGN})
  file(GLOB_RECURSE todas CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/${carpeta}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${carpeta}/*.h)
  set(logica ${todas})
  set(ventanas ${todas})
  list(FILTER logica EXCLUDE REGEX "/forms/")
  list(FILTER ventanas INCLUDE REGEX "/forms/")

  add_library(${nombre} STATIC ${logica})
  target_include_directories(${nombre} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${nombre} PUBLIC Qt6::Core Qt6::Sql ${S_DEPENDE} ${S_LIBS})

  if(ventanas)
    add_library(${nombre}_forms STATIC ${ventanas})
    target_link_libraries(${nombre}_forms PUBLIC ${nombre} Qt6::Widgets Qt6::PrintSupport ${S_FORMS_DEPENDE})
  endif()
endfunction()

# A test executable per folder under tests/, registered with CTest.
function(trelvada_pruebas nombre carpeta)
  cmake_parse_arguments(P "" "" "DEPENDE" ${ARGN})
  file(GLOB_RECURSE fuentes CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${carpeta}/*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/${carpeta}/*.h)
  if(NOT fuentes)
    return()
  endif()
  add_executable(${nombre} ${fuentes})
  target_link_libraries(${nombre} PRIVATE trelvada_test_support ${P_DEPENDE} GTest::gtest GTest::gmock)
  gtest_discover_tests(${nombre}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0"
    DISCOVERY_TIMEOUT 60
    NO_PRETTY_VALUES)
endfunction()

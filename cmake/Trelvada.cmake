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
  trelvada_pch(${nombre} LOGICA)

  if(ventanas)
    add_library(${nombre}_forms STATIC ${ventanas})
    target_link_libraries(${nombre}_forms PUBLIC ${nombre} Qt6::Widgets Qt6::PrintSupport ${S_FORMS_DEPENDE})
    trelvada_pch(${nombre}_forms VENTANAS)
  endif()
endfunction()

# A test executable per folder under tests/, registered with CTest.
# AGRUPADAS: gtest filters whose tests run as one CTest test each (one process for many short
# tests of one fixture, instead of one process per test); the others are discovered one by one.
function(trelvada_pruebas nombre carpeta)
  cmake_parse_arguments(P "" "" "DEPENDE;AGRUPADAS" ${ARGN})
  file(GLOB_RECURSE fuentes CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${carpeta}/*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/${carpeta}/*.h)
  if(NOT fuentes)
    return()
  endif()
  add_executable(${nombre} ${fuentes})
  target_link_libraries(${nombre} PRIVATE trelvada_test_support ${P_DEPENDE} GTest::gtest GTest::gmock)
  trelvada_pch(${nombre} PRUEBAS)
  set(fuera "")
  if(P_AGRUPADAS)
    list(JOIN P_AGRUPADAS ":" fuera)
    set(fuera "-${fuera}")
  endif()
  gtest_discover_tests(${nombre}
    PROPERTIES SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]"
    DISCOVERY_TIMEOUT 60
    TEST_FILTER "${fuera}"
    NO_PRETTY_VALUES)

  # Leaks are reported (the libraries' own are suppressed in tests/lsan.supp) and a skipped test
  # shows as skipped, not as passed. The environment is set by a file CTest reads after the
  # discovered tests, as the discovery passes one variable only.
  set(entorno "QT_QPA_PLATFORM=offscreen" "ASAN_OPTIONS=detect_leaks=1"
      "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
  if(TRELVADA_ALL_TESTS_RUN)
    list(APPEND entorno "TRELVADA_ALL_TESTS_RUN=1")
  endif()
  foreach(grupo IN LISTS P_AGRUPADAS)
    add_test(NAME "${nombre}:${grupo}" COMMAND ${nombre} "--gtest_filter=${grupo}")
    set_tests_properties("${nombre}:${grupo}" PROPERTIES ENVIRONMENT "${entorno}"
      SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
  endforeach()
  set(archivo ${CMAKE_CURRENT_BINARY_DIR}/${nombre}_entorno.cmake)
  file(WRITE ${archivo}
    "if(${nombre}_TESTS)\n"
    "  set_tests_properties(\${${nombre}_TESTS} PROPERTIES ENVIRONMENT [==[${entorno}]==])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${archivo})
endfunction()

# Precompiled headers: the Qt, standard and test-framework headers most sources include, one set
# per kind of target (logic, windows, tests). The first target of a kind builds it and the others
# of that kind reuse it, as their compile flags and definitions are the same. Off by default under
# a compiler launcher: a compiler cache keys every object on the precompiled header's bytes, which
# differ from one build folder to another, so each object would miss the cache.
if(CMAKE_CXX_COMPILER_LAUNCHER)
  set(trelvada_pch_inicial OFF)
else()
  set(trelvada_pch_inicial ON)
endif()
option(TRELVADA_PCH "Precompiled headers for Qt, the standard library and the test framework"
       ${trelvada_pch_inicial})

set(TRELVADA_PCH_LOGICA
    <algorithm> <cmath> <functional> <limits> <memory> <optional> <utility> <vector>
    <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QLocale> <QObject>
    <QRegularExpression> <QSet> <QSqlDatabase> <QSqlError> <QSqlQuery> <QString> <QStringList>
    <QVariant>)
set(TRELVADA_PCH_VENTANAS
    ${TRELVADA_PCH_LOGICA}
    <QApplication> <QCheckBox> <QComboBox> <QDialog> <QGridLayout> <QGroupBox> <QHBoxLayout>
    <QHeaderView> <QKeyEvent> <QLabel> <QLineEdit> <QPushButton> <QTableView> <QVBoxLayout> <QWidget>)
set(TRELVADA_PCH_PRUEBAS ${TRELVADA_PCH_VENTANAS} <QTemporaryDir> <QTest> <gtest/gtest.h>)
# The printers that show Qt values as text in test failure messages go ahead of every test source: in
# the tests' precompiled header, or without one as a forced include (trelvada_pch). A printer that
# only some sources of a program saw would give the framework's printing of a type two meanings.
set(TRELVADA_IMPRESION_PRUEBAS ${PROJECT_SOURCE_DIR}/tests/support/ImpresionQt.h)
list(APPEND TRELVADA_PCH_PRUEBAS ${TRELVADA_IMPRESION_PRUEBAS})

#   trelvada_pch(<target> LOGICA|VENTANAS|PRUEBAS)
function(trelvada_pch objetivo tipo)
  if(NOT TRELVADA_PCH)
    if(tipo STREQUAL "PRUEBAS")
      target_compile_options(${objetivo} PRIVATE "SHELL:-include ${TRELVADA_IMPRESION_PRUEBAS}")
    endif()
    return()
  endif()
  get_property(productor GLOBAL PROPERTY trelvada_pch_${tipo})
  if(productor)
    target_precompile_headers(${objetivo} REUSE_FROM ${productor})
  else()
    target_precompile_headers(${objetivo} PRIVATE ${TRELVADA_PCH_${tipo}})
    set_property(GLOBAL PROPERTY trelvada_pch_${tipo} ${objetivo})
  endif()
endfunction()

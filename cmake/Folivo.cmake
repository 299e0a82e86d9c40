# One static library and, where the folder holds QML or QML types, one QML module per folder of src/.

set(FOLIVO_WARNINGS -Wall -Wextra -Wpedantic -Werror -Wno-gnu-zero-variadic-macro-arguments)

# folivo_module(NAME [URI Folivo.X] [HEAVY] [DEPS target...] [PRIVATE_DEPS target...] [EXCLUDE file...]
#               [QML_DEPS Folivo.Y...])
# A HEAVY module (multimedia, web engine) is imported by folivo_qmlimports_all only, which the app links.
function(folivo_module name)
    cmake_parse_arguments(M "HEAVY" "URI" "DEPS;PRIVATE_DEPS;EXCLUDE;QML_DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    file(GLOB_RECURSE qml RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.qml)
    file(GLOB_RECURSE assets RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.png ${CMAKE_CURRENT_SOURCE_DIR}/*.svg ${CMAKE_CURRENT_SOURCE_DIR}/*.xml
        ${CMAKE_CURRENT_SOURCE_DIR}/*.ttf ${CMAKE_CURRENT_SOURCE_DIR}/*.otf ${CMAKE_CURRENT_SOURCE_DIR}/*.wav)
    foreach(x ${M_EXCLUDE})
        list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${x})
    endforeach()
    set(target folivo_${name})
    qt_add_library(${target} STATIC ${sources})
    target_compile_options(${target} PRIVATE ${FOLIVO_WARNINGS})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    # Subfolders are on the include path because the generated QML type registrations include headers by name.
    set(dirs ${CMAKE_CURRENT_SOURCE_DIR})
    foreach(s ${sources})
        get_filename_component(d ${s} DIRECTORY)
        list(APPEND dirs ${d})
    endforeach()
    list(REMOVE_DUPLICATES dirs)
    target_include_directories(${target} PRIVATE ${dirs})
    target_link_libraries(${target} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
    if(M_URI)
        # QML types of a module may derive from those of the modules it stands on (components, for one).
        set_property(GLOBAL PROPERTY FOLIVO_URI_${target} ${M_URI})
        # C++ types derive from Qt Quick's: qmllint must see those too.
        set(qml_deps QtQuick ${M_QML_DEPS})
        foreach(d ${M_DEPS})
            get_property(uri GLOBAL PROPERTY FOLIVO_URI_${d})
            if(uri)
                list(APPEND qml_deps ${uri})
            endif()
        endforeach()
        list(REMOVE_DUPLICATES qml_deps)
        qt_add_qml_module(${target}
            URI ${M_URI}
            VERSION 1.0
            DEPENDENCIES ${qml_deps}
            RESOURCE_PREFIX /qt/qml
            QML_FILES ${qml}
            RESOURCES ${assets}
        )
        target_compile_options(${target}plugin PRIVATE ${FOLIVO_WARNINGS})
        string(REPLACE "." "_" plugin_class ${M_URI})
        set(kind "")
        if(M_HEAVY)
            set(kind "_HEAVY")
        endif()
        set_property(GLOBAL APPEND PROPERTY FOLIVO_QML_PLUGINS${kind} ${target}plugin)
        set_property(GLOBAL APPEND PROPERTY FOLIVO_QML_PLUGIN_CLASSES${kind} ${plugin_class}Plugin)
    endif()
endfunction()

# Static QML plugins are only kept by the linker when something imports them: one object library does it for
# every program that shows QML (the app, the benches and the tests).
function(folivo_qml_imports_source file classes)
    set(text "// Generated: imports every static QML module of the app.\n#include <QtQml/qqmlextensionplugin.h>\n")
    foreach(c ${classes})
        string(APPEND text "Q_IMPORT_QML_PLUGIN(${c})\n")
    endforeach()
    file(GENERATE OUTPUT ${file} CONTENT "${text}")
endfunction()

function(folivo_finish_qml_imports)
    get_property(plugins GLOBAL PROPERTY FOLIVO_QML_PLUGINS)
    get_property(classes GLOBAL PROPERTY FOLIVO_QML_PLUGIN_CLASSES)
    get_property(heavy_plugins GLOBAL PROPERTY FOLIVO_QML_PLUGINS_HEAVY)
    get_property(heavy_classes GLOBAL PROPERTY FOLIVO_QML_PLUGIN_CLASSES_HEAVY)
    folivo_qml_imports_source(${CMAKE_BINARY_DIR}/generated/QmlImports.cpp "${classes}")
    target_sources(folivo_qmlimports PRIVATE ${CMAKE_BINARY_DIR}/generated/QmlImports.cpp)
    target_link_libraries(folivo_qmlimports PUBLIC ${plugins} Qt6::Qml)
    folivo_qml_imports_source(${CMAKE_BINARY_DIR}/generated/QmlImportsAll.cpp "${classes};${heavy_classes}")
    target_sources(folivo_qmlimports_all PRIVATE ${CMAKE_BINARY_DIR}/generated/QmlImportsAll.cpp)
    target_link_libraries(folivo_qmlimports_all PUBLIC ${plugins} ${heavy_plugins} Qt6::Qml)
endfunction()

# folivo_test(NAME SOURCES... [DEPS ...]): one GoogleTest program, its tests discovered by CTest.
function(folivo_test name)
    cmake_parse_arguments(T "" "" "SOURCES;DEPS;LABELS" ${ARGN})
    set(target test_${name})
    add_executable(${target} ${T_SOURCES})
    target_compile_options(${target} PRIVATE ${FOLIVO_WARNINGS})
    target_link_libraries(${target} PRIVATE ${T_DEPS} folivo_testsupport GTest::gtest GTest::gmock)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/tests)
    gtest_discover_tests(${target} TEST_PREFIX "${name}." DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_QUICK_BACKEND=software;FOLIVO_TEST=1" LABELS "${T_LABELS}")
    if(NOT "web" IN_LIST T_LABELS)
        set_property(GLOBAL APPEND PROPERTY FOLIVO_TESTS_WITHOUT_WEB ${target})
    endif()
endfunction()

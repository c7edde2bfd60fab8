# vkd_library(<name> DIR <folder> DEPS <libs...>)
# One static library per source folder; every .cpp below the folder is part of it,
# so adding a form is adding its files.
function(vkd_library name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp ${ARG_DIR}/*.h)
  list(FILTER srcs INCLUDE REGEX "\\.cpp$|\\.h$")
  set(cpps ${srcs})
  list(FILTER cpps INCLUDE REGEX "\\.cpp$")
  if(cpps)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${VKD_SOURCE_ROOT})
    target_compile_options(${name} PRIVATE ${VKD_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    # A folder with nothing built yet still gives its name to its dependants.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${VKD_SOURCE_ROOT})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()


# Headers that most units of the widget layers include, parsed once per build
# instead of once per unit: the first target compiles them, the others reuse
# that result (their compile flags are the same, so the header stays valid).
set(VKD_PCH_HEADERS
  <QString> <QStringList> <QDate> <QVariant> <QHash> <QMap>
  <QWidget> <QLabel> <QPushButton> <QToolButton> <QLineEdit> <QComboBox>
  <QCheckBox> <QRadioButton> <QGroupBox> <QBoxLayout> <QGridLayout> <QFormLayout>
  <algorithm> <functional> <map> <memory> <optional> <stdexcept> <vector>)

function(vkd_precompile_headers host)
  cmake_parse_arguments(ARG "" "" "HEADERS;REUSERS" ${ARGN})
  target_precompile_headers(${host} PRIVATE ${VKD_PCH_HEADERS} ${ARG_HEADERS})
  foreach(t IN LISTS ARG_REUSERS)
    target_precompile_headers(${t} REUSE_FROM ${host})
  endforeach()
endfunction()

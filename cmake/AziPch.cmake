# azi_pch(<target> <STD|CORE|GUI|WIDGETS> [TEST])
# Precompiles the standard, Qt and GoogleTest headers that nearly every file of a target
# includes, when AZI_PCH is on. Each kind adds to the one before it.
set(AZI_PCH_STD <algorithm> <cmath> <cstdint> <functional> <memory> <stdexcept> <string>
    <vector>)
set(AZI_PCH_CORE <QByteArray> <QDataStream> <QDir> <QFile> <QFileInfo> <QLocale> <QString>
    <QStringList>)
set(AZI_PCH_GUI <QColor> <QFont> <QImage> <QPainter>)
set(AZI_PCH_WIDGETS <QApplication> <QCheckBox> <QComboBox> <QDialog> <QHBoxLayout> <QLabel>
    <QPushButton> <QVBoxLayout> <QWidget>)
set(AZI_PCH_TEST <gtest/gtest.h>)

function(azi_pch target kind)
  if(NOT AZI_PCH)
    return()
  endif()
  set(headers ${AZI_PCH_STD})
  if(kind STREQUAL "CORE" OR kind STREQUAL "GUI" OR kind STREQUAL "WIDGETS")
    list(APPEND headers ${AZI_PCH_CORE})
  endif()
  if(kind STREQUAL "GUI" OR kind STREQUAL "WIDGETS")
    list(APPEND headers ${AZI_PCH_GUI})
  endif()
  if(kind STREQUAL "WIDGETS")
    list(APPEND headers ${AZI_PCH_WIDGETS})
  endif()
  if("TEST" IN_LIST ARGN)
    list(APPEND headers ${AZI_PCH_TEST})
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

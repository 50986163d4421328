#pragma once

// A statistics header that needs widgets: the layer check must refuse it.
#include <QWidget>

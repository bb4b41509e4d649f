/*
 * Marks engine symbols as exported while building the engine, imported otherwise.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(VESKORA_ENGINE_BUILD)
#define VESKORA_ENGINE_EXPORT Q_DECL_EXPORT
#else
#define VESKORA_ENGINE_EXPORT Q_DECL_IMPORT
#endif

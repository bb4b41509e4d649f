/*
 * Marks symbols as exported while VESKORA_APP_BUILD is defined, otherwise imported.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(VESKORA_APP_BUILD)
#define VESKORA_APP_EXPORT Q_DECL_EXPORT
#else
#define VESKORA_APP_EXPORT Q_DECL_IMPORT
#endif

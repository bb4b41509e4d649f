#pragma once

namespace veskora::engine {
class PluginRegistry;
}

// Registers the five platform plug-ins with the registry, each under its own key, in fixed order.
void RegisterGeneratedPlugins(veskora::engine::PluginRegistry* registry);

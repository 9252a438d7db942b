#pragma once
// The runner's own script commands: click, tap, drag and quit.
void RegisterBuiltinScriptCommands();

#pragma once
// Script commands of the tutorials: `tutorial-card TYPE` asks for a tutorial card as the game
// would, `hint NAME [HEIGHT]` starts or ends a gesture hint.
void RegisterTutorialScriptCommands();

#pragma once
// The hook rows of the board's catalogue, one template a level ("GridObject_Hook_3"): a board
// object (BuildBoardObject) with the hook's press collider and its tip, which sits on the
// hook until it is thrown. Also lets a board model take the tip of a model built for it.
// Registering again replaces them, so calling it twice is harmless.
void RegisterHookTemplates();

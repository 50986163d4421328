#pragma once

// Erases the program's whole settings store (every section and ident) and
// opens it again on the same key path. Returns false when there was nothing
// to erase or the store's file could not be removed; the store is recreated
// in either case. Values already read stay in force until read again.
bool ClearAllPreferences();

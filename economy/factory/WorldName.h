#pragma once
// The name a world is shown by ("Sugar Valley"): a source text of the catalogue, looked up
// with base::Tr where it is shown. The world table names only the scene layout.

// World ids 101 to 105; any other id gives the first world's name.
const char* WorldName(int worldID);

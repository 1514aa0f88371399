# Read by ctest after the discovered tests are added. Each table test drives thousands of score
# edits in the stand-in, which copies the score for its undo before each: alone 15-20 s of one
# thread, 70 s beside the suite on eight cores; three busy workers per processor on a two-core
# machine stretch that towards ctest's 300 s, which here must only bound a hang.
foreach(source Major Minor)
  foreach(tool KeyModulatorToKey KeyModulatorByInterval AssistantsTranspose)
    set_tests_properties(
      music_keys.SourceModeAndTool/KeyMovesTable.EveryToolSpellsTheNotesAndChordsAsTheLibraryAndWritesTheirKey/${source}${tool}
      PROPERTIES TIMEOUT 900)
  endforeach()
endforeach()

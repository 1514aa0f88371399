# Read by ctest after the discovered tests are added. Each of these spends about ten seconds of one
# thread's processor time by design (a call run to its processor-time limit; thousands of score
# edits, each compared with the score's last copy for undo; score files of a hundred thousand
# objects read to their budgets; a score of 384,000 notes read and saved); three busy workers per processor plus
# the suite's own parallel tests stretched that past ctest's 300 s. The watchdog gives their bodies
# the same limit less a minute, so that it still names a hang before ctest ends it.
set_tests_properties(
  hostsim.ConnectServer.WhileACallRunsOtherClientsAreServedAndTheCallEndsAtItsLimit
  hostsim.HostSimProgram.SigtermDuringASaveLetsItFinishAndAnswersEveryClient
  hostsim.InstrumentHostile.ThousandsOfInstrumentsStopAtTheStaffBudget
  hostsim.ScoreFileBudgets.AScoreWithinTheBudgetsOpensWhole
  hostsim.ScoreFileBudgets.AFilePastABudgetIsRefusedNamingItAndWhereItWasReached
  PROPERTIES TIMEOUT 900 ENVIRONMENT OV_TEST_BODY_LIMIT_MS=840000)

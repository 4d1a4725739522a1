#pragma once
// Loads the scenes "Menu" and "Game". Nothing in the shell's flow calls these.
class SceneController {
  public:
    static void OpenMenu();
    static void OpenGame();
};

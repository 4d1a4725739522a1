#pragma once
// The consent screens' texts: the service's last texts (stored as JSON under "Vex.GdprText", in
// the player's language) with built-in English for every text the service left out or empty.
#include <map>
#include <string>

class GDPRTexts {
  public:
    // Reads the stored texts; a missing or unreadable record leaves the built-in ones.
    static GDPRTexts Load();
    // The text of a member of the service's text record (e.g. "initialTextTitle").
    std::string Get(const std::string& member) const;
    // The built-in English text of a member; empty for an unknown member.
    static std::string BuiltIn(const std::string& member);

  private:
    std::map<std::string, std::string> _stored;
};

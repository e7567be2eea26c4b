#include "commonlib/ZelHelp.h"

const std::array<std::string_view, 4> HelpKindPrefixes = {"ALARMS_System", "ALARMS_", "SIGNATURES_", "VULNS_"};

const std::array<THelpFileProp, 4> HelpFileProps = {{
    {"ALARMS_System.html", "", "system_", "title,descr,complement"},
    {"ALARMS.html", "", "protocol_",
     "title,descr,complement,detail,trigger,action:in:ALARMS_actions,level:in:ALARMS_levels,"
     "action_modifiable:in:ALARMS_modifiability,references,protected_vulns,zel_version"},
    {"SIGNATURES.html", "", "",
     "description,ldescr,severity:in:SIGNATURES_risks,references,protected_vulns,"
     "action:in:SIGNATURES_actions,level:in:SIGNATURES_levels,zel_version"},
    {"VULNS.html", "", "",
     "name,description,severity:in:VULNS_severities,pvm_detection:in:VULNS_detection,vulnerable_versions,"
     "range:in:VULNS_ranges,target:in:VULNS_targets,solution,discovery_date,last_upd,protecting_patterns,"
     "zel_version,references,cve"},
}};

const std::array<THelpToken2HtmlTag, 1> HelpTokenTags = {{{"IMG", "/IMG", "<img src=\"/%s\">"}}};

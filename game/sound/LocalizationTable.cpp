/*
 * Holds the interface texts as constant data and turns them into a two-level map, searched by
 * language first and by text key second. The data is laid out by row, with the translations of one
 * key side by side, whereas the map is laid out by language, so BuildUiTextTable turns one
 * arrangement into the other. A text's position in its row is the only link between them: position
 * i belongs to the language at position i of kLanguages. One extra language entry is filled from
 * the English text through BlankLanguageText. Choosing a language, and falling back when one is
 * missing, is left to the code that reads the map.
 */
#include "game/sound/LocalizationTable.h"

// The interface texts: one row per text key, with its English, French, German, Spanish and Portuguese text.
// French puts a no-break space before ":", "?" and "!". The empty language key repeats the English texts, two
// of them worded a little differently; no language choice ever selects it.

namespace {

// A plain aggregate without constructors, so a row is written as nested braces and the compiler
// lays the list out as constant data. It holds bare pointers to string literals, which live as
// long as the program: a Row owns nothing, and it can be read even while other static objects are
// still being initialised. With std::string members, texts of this length would need heap memory,
// and a constexpr array could not hold them.
struct Row {
  // The lookup key, shared by all languages. It is copied into the map character for character and
  // nothing parses it as a number, so it need not be hexadecimal; some keys towards the end of the
  // list finish in plain words. A lookup has to match it exactly, including upper and lower case.
  // It must be unique among the rows, because a second row with the same key replaces the texts of
  // the first without any warning.
  const char* key;
  // The texts in the order of kLanguages; BlankLanguageText also relies on index 0 being English.
  // All five have to be written. A shorter list still compiles but leaves null pointers at its
  // end, and making a std::string from a null pointer is undefined behaviour, while a sixth text
  // is rejected by the compiler. Since position alone marks the language, two swapped texts
  // compile as well and show only as the wrong language on screen.
  const char* texts[5];
};

// The array takes its size from the rows, so a row can be added without changing a count.
// Neighbouring literals with no comma between them join into one, which is how long texts span
// lines; the space at the break must stand inside one of the literals. A comma forgotten between
// two languages joins them too: "a", "b" "c", "d", "e" is four texts, "bc" lands in French, "d" in
// German, and Portuguese is null. Some texts quote others: the descriptions of the two story modes
// name Saved Stories in each language, so renaming that title means editing them as well.
constexpr Row kRows[] = {
    {"E8913A52BE8D58991663975C26C797E3", {"Gearlings", "Gearlings", "Gearlings", "Gearlings", "Gearlings"}},
    {"3D2377B0B22BF0D389F948839DE9109C",
     {"Start Story", "Commencer", "Story beginnen", "Empezar historia", "Iniciar História"}},
    {"A9994771473A2123A1CA03D897163F87", {"Activities", "Activités", "Aktivitäten", "Actividades", "Atividades"}},
    {"879CCBB2D113BB443526CCC961D4146F", {"Bot-Paint", "Robo-Peinture", "Robo-Malen", "Robo-Pintura", "Robô-Pintura"}},
    {"174E9B959952690A71BCF4F0F922207F",
     {"Privacy Policy", "Politique de confidentialité", "Datenschutzerklärung", "Política de privacidad",
      "Política de Privacidade"}},
    {"1EA60535EA2365E96BC1F12CF8741D6C",
     {"Parent's Page", "Page des parents", "Elternseite", "Página para padres", "Página dos Pais"}},
    {"B02D2BBD505649180AFCA0B339962E5C", {"Narration", "Narration", "Erzählung", "Narración", "Narração"}},
    {"991B4C16F8F9A3780BA1ECE6DED4B9C7", {"Credits", "Générique", "Mitwirkende", "Créditos", "Créditos"}},
    {"2A717A82F0F34964F2821921F38583D3",
     {"How to Play", "Comment jouer", "So wird gespielt", "Cómo jugar", "Como Jogar"}},
    {"640C27ED519D77322D0B381A66DB7B05",
     {"Give Feedback", "Donner ton avis", "Feedback geben", "Danos tu opinión", "Enviar Opinião"}},
    {"295641426D2FF66F9461FCF08D9E9801", {"More Apps", "Plus d'applis", "Mehr Apps", "Más aplicaciones", "Mais Apps"}},
    {"87A46F1410E563D24D5B8DF9B77453FB",
     {"Keep in Touch", "Restons en contact", "Bleib in Kontakt", "Mantente en contacto", "Fique em Contato"}},
    {"89D075C98DC177E33556C3200CCBB45E",
     {"Create A Story:", "Crée une histoire :", "Erfinde eine Geschichte:", "Crea una historia:",
      "Crie uma História:"}},
    {"A0E9187525D8ADB86A330088FE5D2BED",
     {"Loading More Apps...", "Chargement des applis...", "Weitere Apps werden geladen ...",
      "Cargando más aplicaciones...", "Carregando mais apps..."}},
    {"577404911ABDEE5CE175AC785B8ACBBB",
     {"We are having trouble connecting to our app gallery. Make sure you are connected to the internet and try again.",
      "Nous n'arrivons pas à joindre notre galerie d'applis. Vérifie ta connexion à Internet et réessaie.",
      "Wir erreichen unsere App-Galerie gerade nicht. Prüfe deine Internetverbindung und versuche es noch einmal.",
      "Tenemos problemas para conectar con nuestra galería de aplicaciones. Comprueba tu conexión a Internet e "
      "inténtalo de nuevo.",
      "Estamos com problemas para conectar à nossa galeria de apps. Verifique sua conexão com a internet e tente "
      "novamente."}},
    {"12AD0E25B40C8BF11D39897C9CC1D602",
     {"Friendship Stories:", "Histoires d'amitié :", "Freundschaftsgeschichten:", "Historias de amistad:",
      "Histórias de Amizade:"}},
    {"ECA39E8A3C8CC13A2B95BED817D95BC5", {"Movement", "Mouvement", "Bewegung", "Movimiento", "Movimento"}},
    {"06EE60CB9AA12301A6B102DDC24AEB7C",
     {"Size and Turning", "Taille et rotation", "Größe und Drehen", "Tamaño y giro", "Tamanho e Rotação"}},
    {"10AA2312207182F7C74E78BC6C6B9A14",
     {"Slide characters around with your fingers to move them.",
      "Fais glisser les personnages avec tes doigts pour les déplacer.",
      "Schiebe die Figuren mit den Fingern, um sie zu bewegen.", "Desliza los personajes con los dedos para moverlos.",
      "Deslize os personagens com os dedos para movê-los."}},
    {"39BA81314C2852A71C5D155E4C3D9195",
     {"Saved Stories:", "Histoires enregistrées :", "Gespeicherte Geschichten:", "Historias guardadas:",
      "Histórias Salvas:"}},
    {"ED7CEA5E8056ADF530D9B3FEC9744218", {"Credits", "Générique", "Mitwirkende", "Créditos", "Créditos"}},
    {"19AD8723BEA2B0279C384D12535C41F8", {"Story By:", "Histoire :", "Geschichte:", "Historia de:", "História de:"}},
    {"00F712A562F5355F3408ABF062765E82",
     {"Programming:", "Programmation :", "Programmierung:", "Programación:", "Programação:"}},
    {"5BF64F57570F88AECF237B1AE37ED12D",
     {"Lead Art and Animation:", "Direction artistique et animation :", "Leitung Grafik und Animation:",
      "Dirección de arte y animación:", "Direção de Arte e Animação:"}},
    {"1B9AB5987F269C52DEBFD600F51B2BAC",
     {"Art and Animations:", "Graphismes et animations :", "Grafik und Animationen:", "Arte y animaciones:",
      "Arte e Animações:"}},
    {"2FCB4D35BAF26B6CDFE10825D0A3F21E", {"Testing:", "Tests :", "Tests:", "Pruebas:", "Testes:"}},
    {"532FA061B1A5365C30938FB3537A7172",
     {"Special Thanks:", "Remerciements :", "Besonderer Dank:", "Agradecimientos especiales:",
      "Agradecimentos Especiais:"}},
    {"6DD3CF0A068B43B196FF7CD7C10E53D8",
     {"Studio Director:", "Directeur du studio :", "Studioleitung:", "Director del estudio:", "Diretor do Estúdio:"}},
    {"651547323490E062F3662B31F5C1E3ED",
     {"Voice and Narration:", "Voix et narration :", "Stimmen und Erzählung:", "Voces y narración:",
      "Vozes e Narração:"}},
    {"7A042AC3B2585EEAEB2465AC62E885DA",
     {"Race to Brannoc", "Course vers Brannoc", "Wettlauf nach Brannoc", "Carrera a Brannoc", "Corrida até Brannoc"}},
    {"43AD58D98B327DD9D20E96F021CB7B64",
     {"Catch Zorbit", "Attrape Zorbit", "Fang Zorbit", "Atrapa a Zorbit", "Pegue o Zorbit"}},
    {"5D0A29EF79343A23ACC65685FDA34879",
     {"Canister Catcher", "Attrape-bidons", "Kanisterfänger", "Atrapa bidones", "Pega-Galões"}},
    {"109433FFA1CFBE446330C84E1B1BF332",
     {"High Speed Drive", "Course à toute vitesse", "Fahrt mit Vollgas", "Conducción a toda velocidad",
      "Direção em Alta Velocidade"}},
    {"0FBEE6CF63D0CB5305F768D6B474A00B",
     {"Find Zorbit", "Trouve Zorbit", "Finde Zorbit", "Encuentra a Zorbit", "Encontre o Zorbit"}},
    {"EA3FAA05226E465BD39E8AC5C9922442",
     {"Chase Zorbit", "Poursuis Zorbit", "Jag Zorbit", "Persigue a Zorbit", "Persiga o Zorbit"}},
    {"9AFE8D7040D9478BF33D7C951341D59F",
     {"Clue Collection", "Chasse aux indices", "Hinweise sammeln", "Colección de pistas", "Coleta de Pistas"}},
    {"82DC3055CABA3F32AE85EE051367B829",
     {"Final Zorbit", "Zorbit, la fin", "Zorbit zum Schluss", "Zorbit final", "Zorbit Final"}},
    {"FD88F6AF5700B58FA35DCB990B208855",
     {"We would love to hear from you! Send your ideas and questions to support@lumetto.example",
      "Nous serions ravis d'avoir de tes nouvelles ! Envoie tes idées et tes questions à support@lumetto.example",
      "Wir freuen uns auf deine Nachricht! Schick deine Ideen und Fragen an support@lumetto.example",
      "¡Nos encantaría saber de ti! Envía tus ideas y preguntas a support@lumetto.example",
      "Adoraríamos ouvir você! Envie suas ideias e perguntas para support@lumetto.example"}},
    {"CF36192AAB944CAC123A6E377BA60F20",
     {"What year were you born?", "En quelle année es-tu né ?", "In welchem Jahr bist du geboren?",
      "¿En qué año naciste?", "Em que ano você nasceu?"}},
    {"E6CBC16FD78CF692CFC64CC4762DF0FA",
     {"View Trailer", "Voir la bande-annonce", "Trailer ansehen", "Ver tráiler", "Ver Trailer"}},
    {"8C2E3ACFF231BC0B468E75A015B7CC7F",
     {"Scale or rotate characters by pinching their corners with two fingers.",
      "Agrandis ou tourne les personnages en pinçant leurs coins avec deux doigts.",
      "Vergrößere oder drehe Figuren, indem du ihre Ecken mit zwei Fingern ziehst.",
      "Cambia el tamaño o gira los personajes pellizcando sus esquinas con dos dedos.",
      "Aumente ou gire os personagens pinçando os cantos com dois dedos."}},
    {"E1273C428936B7739A6DAB55AE6395B9", {"Vocals", "Voix", "Gesang", "Voces", "Vozes"}},
    {"B3A25401BF470D7244BE87F032D1647D",
     {"To view your saved stories, simply tap the picture that represents the story you want to see. You can also "
      "delete individual stories.",
      "Pour voir tes histoires enregistrées, touche simplement l'image de l'histoire que tu veux voir. Tu peux aussi "
      "supprimer une histoire.",
      "Um deine gespeicherten Geschichten anzusehen, tippe einfach auf das Bild der Geschichte, die du sehen möchtest. "
      "Du kannst auch einzelne Geschichten löschen.",
      "Para ver tus historias guardadas, toca la imagen de la historia que quieras ver. También puedes borrar "
      "historias una por una.",
      "Para ver suas histórias salvas, toque na imagem da história que você quer ver. Você também pode apagar "
      "histórias individualmente."}},
    {"F36D9D1F8CFE1B46256E40E5122399E0",
     {"A free form mode where you pick a combination of characters, props, and music to record stories quickly. You "
      "can choose to save your story in Saved Stories.",
      "Un mode libre où tu choisis des personnages, des accessoires et de la musique pour enregistrer vite une "
      "histoire. Tu peux la garder dans Histoires enregistrées.",
      "Ein freier Modus: Wähle Figuren, Requisiten und Musik und nimm schnell Geschichten auf. Du kannst deine "
      "Geschichte unter Gespeicherte Geschichten speichern.",
      "Un modo libre en el que eliges personajes, accesorios y música para grabar historias rápidamente. Puedes "
      "guardar tu historia en Historias guardadas.",
      "Um modo livre em que você escolhe personagens, objetos e músicas para gravar histórias rapidamente. Você pode "
      "salvar sua história em Histórias Salvas."}},
    {"E4B1F3A9651FA13DDD577E421F84F5AF",
     {"A guided mode where you choose a character, place, co-star, and a prop.  You can record your own voice over, "
      "control the movements of a character, and use your imagination to complete your tale. All of the special "
      "stories you create are automatically saved in Saved Stories",
      "Un mode guidé où tu choisis un personnage, un lieu, un partenaire et un accessoire. Tu peux enregistrer ta "
      "propre voix, diriger les mouvements d'un personnage et utiliser ton imagination pour finir ton histoire. Toutes "
      "tes histoires sont enregistrées automatiquement dans Histoires enregistrées",
      "Ein geführter Modus: Du wählst eine Figur, einen Ort, einen Partner und eine Requisite. Du kannst deine eigene "
      "Stimme aufnehmen, die Bewegungen einer Figur steuern und mit deiner Fantasie die Geschichte zu Ende erzählen. "
      "Alle deine Geschichten werden automatisch unter Gespeicherte Geschichten gespeichert",
      "Un modo guiado en el que eliges un personaje, un lugar, un compañero y un accesorio. Puedes grabar tu propia "
      "voz, controlar los movimientos de un personaje y usar tu imaginación para completar tu cuento. Todas las "
      "historias que crees se guardan automáticamente en Historias guardadas",
      "Um modo guiado em que você escolhe um personagem, um lugar, um parceiro e um objeto. Você pode gravar sua "
      "própria voz, controlar os movimentos de um personagem e usar a imaginação para completar sua história. Todas as "
      "histórias que você cria são salvas automaticamente em Histórias Salvas"}},
    {"2EE5818A692990C3870DDFF642BA0E39",
     {"Press DONE to stop your recording.", "Appuie sur FINI pour arrêter l'enregistrement.",
      "Drücke FERTIG, um die Aufnahme zu beenden.", "Pulsa LISTO para detener la grabación.",
      "Toque em PRONTO para parar a gravação."}},
    {"BAA2CB746D0F57E845C7959719DB0D67",
     {"Speak loudly into your device's microphone to record sound.",
      "Parle fort dans le micro de ton appareil pour enregistrer le son.",
      "Sprich laut in das Mikrofon deines Geräts, um Ton aufzunehmen.",
      "Habla fuerte al micrófono de tu dispositivo para grabar sonido.",
      "Fale alto no microfone do seu aparelho para gravar o som."}},
    {"83E4492DCB53F55A0EA6842282346927",
     {"Settings Page", "Réglages", "Einstellungen", "Página de ajustes", "Página de Configurações"}},
    {"546652D0D0A5CE830155B27CBD3D1C78",
     {"Gearlings and all related characters and elements are trademarks of Quorvane. All rights reserved.",
      "Gearlings ainsi que tous les personnages et éléments associés sont des marques de Quorvane. Tous droits "
      "réservés.",
      "Gearlings sowie alle zugehörigen Figuren und Elemente sind Marken von Quorvane. Alle Rechte vorbehalten.",
      "Gearlings y todos los personajes y elementos relacionados son marcas comerciales de Quorvane. Todos los "
      "derechos reservados.",
      "Gearlings e todos os personagens e elementos relacionados são marcas registradas da Quorvane. Todos os direitos "
      "reservados."}},
    {"7D867DBC9E2D3948128D79129544E46B",
     {"START DOWNLOAD", "LANCER LE TÉLÉCHARGEMENT", "DOWNLOAD STARTEN", "INICIAR DESCARGA", "INICIAR DOWNLOAD"}},
    {"5851B6491DAB1F3F7F5401B8CB4B6193",
     {"Extra data is required to continue.  This app downloads in sections to comply with download size limits set by "
      "Google Play.  You must allow the app to write to an external location.  If you select Always Deny permissions, "
      "you can change this in your device's settings.",
      "Des données supplémentaires sont nécessaires pour continuer. Cette appli se télécharge en plusieurs parties "
      "pour respecter les limites de taille de Google Play. Tu dois autoriser l'appli à écrire sur un stockage "
      "externe. Si tu as choisi de toujours refuser, tu peux changer cela dans les réglages de ton appareil.",
      "Zum Fortfahren werden zusätzliche Daten benötigt. Diese App wird in Teilen geladen, um die Größengrenzen von "
      "Google Play einzuhalten. Du musst der App erlauben, auf einen externen Speicher zu schreiben. Wenn du die "
      "Berechtigung immer ablehnst, kannst du das in den Einstellungen deines Geräts ändern.",
      "Se necesitan datos adicionales para continuar. Esta aplicación se descarga por partes para cumplir los límites "
      "de tamaño de Google Play. Debes permitir que la aplicación escriba en un almacenamiento externo. Si eliges "
      "denegar siempre el permiso, puedes cambiarlo en los ajustes de tu dispositivo.",
      "São necessários dados extras para continuar. Este app é baixado em partes para respeitar os limites de tamanho "
      "do Google Play. Você precisa permitir que o app grave em um armazenamento externo. Se você escolher sempre "
      "negar, pode mudar isso nas configurações do seu aparelho."}},
    {"B84F013E30344DCB8198F4166F7D00B1", {"Loading...", "Chargement...", "Lädt ...", "Cargando...", "Carregando..."}},
    {"4261DAB8A08F63DDE508C54730213D47", {"Conflict", "Conflit", "Konflikt", "Conflicto", "Conflito"}},
    {"6CCDD5152C0B0618DCD26F498EAE3D24",
     {"Vessik's Plan", "Le plan de Vessik", "Vessiks Plan", "El plan de Vessik", "O Plano de Vessik"}},
    {"8BFA43FA3D7F579798E8EABC401D3E24", {"Sighting", "Repéré !", "Gesichtet", "Avistamiento", "Avistamento"}},
    {"5B1ED766A3B39B7F5D346B1433D21F3C",
     {"Power Drift", "Dérapage turbo", "Power-Drift", "Power Drift", "Derrapagem Turbo"}},
    {"CC272EBE9C035FD815ECD1DF62F922B0",
     {"Street Pursuit", "Poursuite dans la rue", "Verfolgung auf der Straße", "Persecución callejera",
      "Perseguição na Rua"}},
    {"F5A7EAA72571AD98E4A83F03F99F4E70",
     {"Found Zorbit", "Zorbit trouvé", "Zorbit gefunden", "Zorbit encontrado", "Zorbit Encontrado"}},
    {"2ADF328E7AABA3626AB5D26F34DF6E29",
     {"Crash Landing", "Atterrissage forcé", "Bruchlandung", "Aterrizaje forzoso", "Pouso Forçado"}},
    {"BDBD80B91F5D0DDFA4F30FE24C8F6E76",
     {"The Red Car", "La voiture rouge", "Das rote Auto", "El coche rojo", "O Carro Vermelho"}},
    {"827118159F259B5E5E318C49F30CBE97",
     {"Circle Around", "Faire le tour", "Im Kreis herum", "Dar la vuelta", "Dando a Volta"}},
    {"3C32717189E2E0762FD176DB0B060895",
     {"Trouble in Town", "Panique en ville", "Ärger in der Stadt", "Problemas en la ciudad", "Confusão na Cidade"}},
    {"66DE2A9C8B16846A47497506E181271C",
     {"Training Exercise", "Entraînement", "Trainingsübung", "Ejercicio de entrenamiento", "Exercício de Treino"}},
    {"FBDF8CD41E7D6005FD707D7C1E606CFC", {"Scramble", "Branle-bas", "Alarmstart", "Despegue urgente", "Correria"}},
    {"4D79FD2E39674F2131258A8F947939A8", {"Intro", "Introduction", "Einleitung", "Introducción", "Introdução"}},
    {"252C37F70A780DE262F509BCDE33F906",
     {"Return to Title", "Retour au titre", "Zurück zum Titel", "Volver al título", "Voltar ao Título"}},
    {"B5C6CD5D13E1A223488711A0C6E87ABF", {"Together", "Ensemble", "Gemeinsam", "Juntos", "Juntos"}},
    {"52A6914B60E1EE2B47F6EBACBC885877", {"Skip >>>", "Passer >>>", "Überspringen >>>", "Omitir >>>", "Pular >>>"}},
    {"F6E17CBA00B164787E6ED45F5415FAA6",
     {"Pick A Gearling", "Choisis un Gearling", "Wähle einen Gearling", "Elige un Gearling", "Escolha um Gearling"}},
    {"A376EDB18819CD36934C54C51410E782", {"HOME", "ACCUEIL", "STARTBILDSCHIRM", "HOME", "HOME"}},
    {"19BF86DB5959BC3678480C843D608CF3",
     {"Left Button", "Bouton gauche", "Linke Taste", "Botón izquierdo", "Botão Esquerdo"}},
    {"B6349B39F633A5E2E47522FED8A29D8F",
     {"Right Button", "Bouton droit", "Rechte Taste", "Botón derecho", "Botão Direito"}},
    {"BB6331A685665D3E75B7312974DCD8EC",
     {"Toggle Gyro", "Gyroscope oui/non", "Gyro an/aus", "Activar giroscopio", "Ligar/Desligar Giroscópio"}},
    {"5F6C4476DEA405E12921BD037F6153EC",
     {"Increase SPEED", "Plus de VITESSE", "TEMPO erhöhen", "Increase SPEED", "Aumentar VELOCIDADE"}},
    {"C275B186245ED93E9A99905B75722AD7",
     {"Decrease SPEED", "Moins de VITESSE", "TEMPO verringern", "Decrease SPEED", "Diminuir VELOCIDADE"}},
    {"8AC4A546303EA78B098F4DD4A25F5E24",
     {"Increase DEADZONE", "Plus de ZONE MORTE", "TOTZONE vergrößern", "Increase DEADZONE", "Aumentar ZONA MORTA"}},
    {"204ADBC6A83049A00DFAC4BF3DCF47DF",
     {"Decrease DEADZONE", "Moins de ZONE MORTE", "TOTZONE verkleinern", "Decrease DEADZONE", "Diminuir ZONA MORTA"}},
    {"2A73A5E4BA8EB51DB75080A2DB943CD4", {"X Rotation", "Rotation X", "X-Drehung", "Rotación X", "Rotação X"}},
    {"D00862539B905903C49C8ED2A8ECE3C3",
     {"You Win!", "Tu as gagné !", "Du hast gewonnen!", "¡Victoria!", "Você Venceu!"}},
    {"3F7F7F4930DE3DEC96EF93D98FD348BE", {"Continue", "Continuer", "Weiter", "Continuar", "Continuar"}},
    {"A316CA5510A419AEA7EE0B6877C0BD55",
     {"Max Rotation", "Rotation max", "Maximale Drehung", "Rotación máxima", "Rotação Máxima"}},
    {"0B4FCC11962366FE781B9F13B07DB320",
     {"The Gearlings are on their way back to the Firehouse when suddenly,",
      "Les Gearlings rentrent à la caserne quand soudain,",
      "Die Gearlings sind auf dem Rückweg zur Feuerwache, als plötzlich",
      "Los Gearlings vuelven al cuartel cuando, de repente,",
      "Os Gearlings estão voltando para o Quartel quando, de repente,"}},
    {"C9DA49611741C4D51BC6F16B06B7BD70",
     {"Chasing down a bad guy...Here’s where my speed will make all the difference!",
      "Poursuivre un méchant... C'est là que ma vitesse va tout changer !",
      "Einen Bösewicht jagen ... Jetzt macht meine Geschwindigkeit den Unterschied!",
      "Perseguir a un malo... ¡Aquí es donde mi velocidad marcará la diferencia!",
      "Perseguindo um vilão... É aqui que minha velocidade vai fazer toda a diferença!"}},
    {"1FA4BB0D35C0A23E91C9428C534307F6",
     {"Good work everyone! I think I've tracked down where Zorbit is going to be next.",
      "Bravo tout le monde ! Je crois que j'ai trouvé où Zorbit va aller ensuite.",
      "Gut gemacht, alle zusammen! Ich glaube, ich weiß, wo Zorbit als Nächstes auftaucht.",
      "¡Buen trabajo, equipo! Creo que he descubierto dónde estará Zorbit ahora.",
      "Bom trabalho, pessoal! Acho que descobri onde o Zorbit vai estar agora."}},
    {"978A265C05759EA971DCDA1BE50A3D66",
     {"There's Zorbit! Try to catch up to him!", "Voilà Zorbit ! Essaie de le rattraper !",
      "Da ist Zorbit! Versuch, ihn einzuholen!", "¡Ahí está Zorbit! ¡Intenta alcanzarlo!",
      "Lá está o Zorbit! Tente alcançá-lo!"}},
    {"5AD75BFCC4C3EAADEAA5D70C748A2E40",
     {"Let's find clues to Zorbit's whereabouts!", "Cherchons des indices pour savoir où est Zorbit !",
      "Suchen wir Hinweise, wo Zorbit steckt!", "¡Busquemos pistas de dónde está Zorbit!",
      "Vamos procurar pistas de onde o Zorbit está!"}},
    {"BEB404409F67BF1D997A212014A5BBDA",
     {"You found Zorbit!", "Tu as trouvé Zorbit !", "Du hast Zorbit gefunden!", "¡Has encontrado a Zorbit!",
      "Você encontrou o Zorbit!"}},
    {"2C78FDE2C7D5FE3B8FD7831F204C31DD", {"THE END", "FIN", "ENDE", "FIN", "FIM"}},
    {"B4176DF7D3D489716CDE42A1E32993D6",
     {"Swipe up and down to avoid the obstacles.", "Glisse vers le haut ou le bas pour éviter les obstacles.",
      "Wische nach oben und unten, um den Hindernissen auszuweichen.",
      "Desliza hacia arriba y hacia abajo para esquivar los obstáculos.",
      "Deslize para cima e para baixo para desviar dos obstáculos."}},
    {"D170167D6119866958304A63E547C977",
     {"Select an image to color", "Choisis une image à colorier", "Wähle ein Bild zum Ausmalen",
      "Elige una imagen para colorear", "Escolha uma imagem para colorir"}},
    {"B2443600C6E475954C6D5BC947456C6E",
     {"Saving to device...", "Enregistrement sur l'appareil...", "Wird auf dem Gerät gespeichert ...",
      "Guardando en el dispositivo...", "Salvando no aparelho..."}},
    {"6D6A7BF1CA9B49BC9CFINVESTIGATION", {"Investigation", "Enquête", "Ermittlung", "Investigación", "Investigação"}},
    {"9A41C0E7B3D24F58AB7VESSIKTEST",
     {"Vessik's Test", "L'épreuve de Vessik", "Vessiks Prüfung", "La prueba de Vessik", "O Teste de Vessik"}},
    // The grown-ups' side: the settings page's switches and its pages.
    {"47DCBD834E669233D7EB8A51456ED217", {"Music", "Musique", "Musik", "Música", "Música"}},
    {"241B98A5C9BEDC31F5DCCEF6A2A7971F",
     {"Sound Effects", "Effets sonores", "Soundeffekte", "Efectos de sonido", "Efeitos Sonoros"}},
    {"72F7D70DF6DE103DB11795C49EC1AA05", {"Captions", "Sous-titres", "Untertitel", "Subtítulos", "Legendas"}},
    {"E68EEA09B2EEB0DE5D71E6547232347B",
     {"This app collects nothing about your child.", "Cette appli ne collecte rien sur votre enfant.",
      "Diese App sammelt nichts über Ihr Kind.", "Esta aplicación no recopila nada sobre su hijo.",
      "Este app não coleta nada sobre seu filho."}},
    {"02C6A9CF823F76C23DB0BFFA7F6E498D",
     {"The Gearlings team", "L'équipe des Gearlings", "Das Gearlings-Team", "El equipo Gearlings",
      "A equipe Gearlings"}},
    {"9D4499F7C12F928E76DA234025A81637",
     {"Listen to the story, tap the arrow to go on, and help the Gearlings!",
      "Écoute l'histoire, touche la flèche pour continuer et aide les Gearlings !",
      "Hör der Geschichte zu, tippe auf den Pfeil, um weiterzugehen, und hilf den Gearlings!",
      "¡Escucha la historia, toca la flecha para seguir y ayuda a los Gearlings!",
      "Ouça a história, toque na seta para continuar e ajude os Gearlings!"}},
    // The story's chapters, its end and the title menu's Continue.
    {"4A53A06AB35F58BAFE7625DD9972508C",
     {"Continue Story", "Continuer l'histoire", "Geschichte fortsetzen", "Continuar historia", "Continuar história"}},
    {"47F3614A5278F0FB96FBF1B2DA16B053",
     {"A Flying Helper", "Un assistant volant", "Ein fliegender Helfer", "Un ayudante volador", "Um Ajudante Voador"}},
    {"F1D9CFCA11CD971E2E41FCE28D49B226",
     {"Hide and Seek", "Cache-cache", "Versteckspiel", "El escondite", "Esconde-Esconde"}},
    {"44653CE5CA9E162A400C4CF7C07E828F",
     {"You finished the story!", "Tu as fini l'histoire !", "Du hast die Geschichte geschafft!",
      "¡Has terminado la historia!", "Você terminou a história!"}},
};

// The outer keys of the map, in the order of Row::texts. The spelling has to equal what
// LanguageKey returns and CurrentLanguage holds: an entry stored as "Spanish" would never be found
// by a search for "spanish". A further language has to be added here, in the size of Row::texts,
// in each row and in the loop bound of BuildUiTextTable, and LanguageKey has to return its name.
// Adding it at the end keeps the existing positions; inserting it in the middle would shift the
// later languages, and each row would have to be reordered to match.
constexpr const char* kLanguages[5] = {"english", "french", "german", "spanish", "portuguese"};

// The two rows of the empty language key that differ from English.
std::string BlankLanguageText(const Row& aRow) {
  // The string_view makes this a comparison of characters; == on two const char pointers would
  // compare addresses, and equal literals need not share one. The test looks at the English
  // wording, not at the key. If that text changes in the row by a single character, even by a
  // different kind of apostrophe, the test no longer matches and the row falls through to the last
  // return, with no error to show for it. Here the apostrophe moves from before the "s" to after
  // it.
  if (std::string_view(aRow.texts[0]) == "Parent's Page") return "Parents' Page";
  // The whole sentence has to match, so a longer text that merely contains "color" keeps its
  // spelling. Because the key plays no part, a new row with exactly this English sentence would
  // receive the changed spelling too, whatever its key. An edit to the English sentence in kRows
  // has to be repeated here, both in the text compared and in the text returned.
  if (std::string_view(aRow.texts[0]) == "Select an image to color") return "Select an image to colour";
  // Rows that match neither test keep their English wording. Returning std::string copies the
  // characters, so the result does not point into the row. The English text must not be null: the
  // string_view comparisons above already measure its length, before this line is reached.
  return aRow.texts[0];
}

}  // namespace

// Builds the complete map anew on each call and returns it by value, so the caller owns it and can
// change it without touching kRows or a map from another call. No result is kept here: code that
// wants one shared table has to store it, and references to texts inside it last only as long as
// that stored table. The cost is a string copy for each text and each key under each language, so
// this belongs in one-time setup rather than in per-frame work.
UiTextTable BuildUiTextTable() {
  // Starts empty, with no language registered beforehand. The first row creates the inner map of
  // each language, because operator[] adds an entry that is not there yet; later rows find those
  // maps and only add to them. Being hash maps, they do not keep the order of kRows, so the result
  // suits lookups by key but not listing the texts in the order they are written above.
  UiTextTable table;
  // The order of the rows matters only if a key is repeated: assigning through operator[]
  // overwrites, so the later row wins, whereas emplace would keep the earlier one. Rows with the
  // same texts under different keys stay independent. Both "Credits" rows are an example: changing
  // the wording in one leaves labels that use the other key as they were.
  for (const Row& row : kRows) {
    // For the row that begins with "Start Story", i = 0 stores that text under "english", i = 1
    // stores "Commencer" under "french", and i = 4 stores "Iniciar História" under "portuguese",
    // all with the same text key. The bound has to equal the length of both arrays. Raised alone,
    // it would read past their ends; left at 5 after both had grown, it would leave the new
    // language out of the map without an error. The assignment copies the characters, so the map
    // holds its own strings.
    for (size_t i = 0; i < 5; ++i) table[kLanguages[i]][row.key] = row.texts[i];
    // Stands outside the inner loop because this entry has no position in kLanguages and needs one
    // text per row. It uses the same row key as the loop, so the set of text keys is identical
    // under each language, and a key found in one is found in the others. The row "Activities" is
    // stored here unchanged, while "Parent's Page" is stored as "Parents' Page".
    table[""][row.key] = BlankLanguageText(row);
  }
  // Returning the local by its plain name lets the compiler build it directly in the caller's
  // object, or move it otherwise, so the strings are not copied a second time. Wrapping it in
  // std::move would rule out the first of these.
  return table;
}
